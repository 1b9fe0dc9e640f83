// The shell's own power-on password prompt: a topmost window over all of
// the screen but the bottom strip, where the input-panel button stays, with
// a keypad for a PIN and a strong mode typed on the keyboard or the input
// panel. Wrong entries are refused and each one makes the next wait
// longer, on the device's clock. What is typed shows only as stars and is
// wiped once checked.
#pragma once

#include <string>

#include "shell/shell_window.h"

namespace device {

class PasswordPrompt : public ShellWindow {
  public:
    static constexpr const char16_t* kClass = u"PasswordPrompt";
    static constexpr int kLongest = 40;
    // The pause after the n-th wrong entry in a row: 2^(n-1) seconds, at
    // most kLongestPause. The count is the password store's, so a reset
    // neither ends a pause nor starts the doubling again.
    static constexpr UINT kLongestPause = 300'000;
    static UINT PauseAfter(int failures);

    // Where the keys lie, for taps (client coordinates, which are the
    // screen's): digit keys '0'..'9', and the others.
    static RECT DigitKey(int digit);
    static constexpr RECT kPlace = {0, 0, 240, 294};
    static constexpr RECT kModeKey = {30, 212, 90, 246};
    static constexpr RECT kBackKey = {154, 212, 214, 246};
    static constexpr RECT kEnterKey = {30, 250, 214, 276};

    explicit PasswordPrompt(ShellSession& session);
    ~PasswordPrompt() override;
    bool Show();

  private:
    void Paint(HDC dc) override;
    void Tap(POINT point) override;
    void Character(WCHAR character) override;
    void Key(UINT virtualKey) override;
    void Timer(UINT_PTR id) override;

    void Add(WCHAR character);
    void Erase();
    void Submit();
    // Refuses entries for the pause the wrong entries in a row have earned.
    void Pause();
    void Wipe();
    bool Paused() const { return paused_; }

    std::u16string entry_;
    bool strong_ = false;
    bool paused_ = false;
    int failures_ = 0;
    // The owner's name and telephone, shown when the owner asked for it.
    std::u16string ownerName_;
    std::u16string ownerTelephone_;
};

}  // namespace device
