/*
 * Runs the Password settings screen. Show fills a sorted list of offered periods, including any
 * odd stored one, reads the prompt state, and builds the check box, three masked edits, and the
 * period and clear buttons. EnableControls keeps their enabling in step with whether a password
 * exists and where period_ stands. Arrow and clear clicks arrive through Command, while a tap on
 * ok runs Apply, which checks the current password, sets a new one if typed, then stores the
 * prompt flag and period. Say sets the status line that Paint shows, and every password text read
 * is wiped after use.
 */
#include "shell/password_applet.h"

#include <algorithm>
#include <cstring>

#include "kernel/machine_core.h"
#include "shell/owner_record.h"
#include "shell/power_on_prompt.h"
#include "shell/shell_paint.h"
#include "shell/shell_session.h"
#include "winreg.h"

namespace device {

namespace {

namespace paint = shell_paint;

constexpr UINT kPromptBoxId = 101;
constexpr UINT kCurrentId = 102;
constexpr UINT kNewId = 103;
constexpr UINT kConfirmId = 104;
constexpr UINT kEarlierId = 105;
constexpr UINT kLaterId = 106;
constexpr UINT kClearId = 107;

// Words for a period in minutes, with whole hours as hours and anything else as minutes: 0 gives
// "every time", 60 gives "1 hour", 120 gives "2 hours", and 90 gives "90 minutes".
std::u16string PeriodText(DWORD minutes) {
    if (minutes == 0) {
        return u"every time";
    }
    std::string text;
    if (minutes % 60 == 0) {
        text = std::to_string(minutes / 60) + (minutes == 60 ? " hour" : " hours");
    } else {
        text = std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
    }
    // Widening each byte is enough because the text holds only digits and ASCII letters.
    return std::u16string(text.begin(), text.end());
}

// Overwrites the units before clearing, so the password does not stay in the string's buffer.
void Wipe(std::u16string& text) {
    std::fill(text.begin(), text.end(), u'\0');
    text.clear();
}

// The text of an edit, and the edit emptied: a password leaves the screen
// as soon as it is read.
std::u16string TakeText(HWND edit) {
    // 64 units is more than the 40 the edits accept, with room left for GetWindowTextW's
    // terminator.
    std::u16string text(64, u'\0');
    const int copied = edit ? GetWindowTextW(edit, text.data(), static_cast<int>(text.size())) : 0;
    // A zero or negative count leaves an empty string.
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    if (edit) {
        SetWindowTextW(edit, u"");
    }
    return text;
}

}  // namespace

PasswordApplet::PasswordApplet(ShellSession& session) : ShellWindow(session, kClass) {}

bool PasswordApplet::Show() {
    Registry& registry = session_.machine().registry();
    // Starts from the offered list each time Show runs, so inserted odd periods do not pile up.
    periods_.assign(std::begin(kPeriods), std::end(kPeriods));
    DWORD period = 0;
    if (const auto value = registry.Get(HKEY_CURRENT_USER, kShellPolicyKey, u"ActivePeriod");
        value && value->data.size() >= sizeof period) {
        std::memcpy(&period, value->data.data(), sizeof period);
    }
    // A stored period the list lacks, such as 10, is inserted in order between 5 and 15 so the
    // screen can show it. A missing or short value counts as 0.
    if (std::ranges::find(periods_, period) == periods_.end()) {
        periods_.insert(std::ranges::upper_bound(periods_, period), period);
    }
    period_ = static_cast<size_t>(std::ranges::find(periods_, period) - periods_.begin());
    const auto powrPass = registry.Get(HKEY_CURRENT_USER, OwnerRecord::kKey, u"PowrPass");
    // The box shows checked only when the store's prompt is active and PowrPass's first byte is 1.
    const bool prompting =
        GetPasswordActive() && powrPass && !powrPass->data.empty() && powrPass->data[0] == 1;

    if (!Create(0, paint::kWorkArea, u"Password")) {
        return false;
    }
    promptBox_ = AddControl(u"Button", u"Ask for the password at power-on", BS_AUTOCHECKBOX,
                            kPromptBox, kPromptBoxId);
    SendMessageW(promptBox_, BM_SETCHECK, prompting ? BST_CHECKED : 0, 0);
    current_ = AddControl(u"Edit", u"", WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, kCurrentEdit,
                          kCurrentId);
    new_ = AddControl(u"Edit", u"", WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, kNewEdit, kNewId);
    confirm_ = AddControl(u"Edit", u"", WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, kConfirmEdit,
                          kConfirmId);
    for (HWND edit : {current_, new_, confirm_}) {
        // Forty units, the same as the prompt's longest entry.
        SendMessageW(edit, EM_LIMITTEXT, 40, 0);
    }
    earlier_ = AddControl(u"Button", u"<", BS_PUSHBUTTON, kEarlier, kEarlierId);
    later_ = AddControl(u"Button", u">", BS_PUSHBUTTON, kLater, kLaterId);
    clear_ = AddControl(u"Button", u"Clear password", BS_PUSHBUTTON, kClearButton, kClearId);
    EnableControls();
    // CheckPassword(nullptr) succeeds only when there is no password, as EnableControls reads it.
    // Focus therefore goes to the new password in that case and to the current one otherwise.
    SetFocus(CheckPassword(nullptr) ? new_ : current_);
    return true;
}

void PasswordApplet::EnableControls() {
    const bool hasPassword = CheckPassword(nullptr) == FALSE;
    EnableWindow(current_, hasPassword);
    EnableWindow(clear_, hasPassword);
    // The arrows stop at the ends of periods_ rather than wrapping.
    EnableWindow(earlier_, period_ > 0);
    EnableWindow(later_, period_ + 1 < periods_.size());
}

void PasswordApplet::Paint(HDC dc) {
    paint::Fill(dc, {0, 0, 240, paint::kWorkArea.bottom - paint::kWorkArea.top}, paint::kWhite);
    paint::TitleBand(dc, 240, u"Password", true);
    paint::Text(dc, {8, 54, 232, 72}, u"Prompt if unused for:", paint::kInk);
    paint::Text(dc, kPeriodLabel, PeriodText(periods_[period_]), paint::kInk,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
    const bool hasPassword = CheckPassword(nullptr) == FALSE;
    paint::Text(dc, {8, kCurrentEdit.top, 98, kCurrentEdit.bottom}, u"Current:",
                hasPassword ? paint::kInk : paint::kGrey);
    paint::Text(dc, {8, kNewEdit.top, 98, kNewEdit.bottom}, u"New password:", paint::kInk);
    paint::Text(dc, {8, kConfirmEdit.top, 98, kConfirmEdit.bottom}, u"Confirm:", paint::kInk);
    paint::Text(dc, {8, 216, 232, 266},
                status_.empty() ? std::u16string(u"Tap ok to keep the changes.") : status_,
                statusAlert_ ? paint::kAlert : paint::kGrey, DT_LEFT | DT_WORDBREAK);
}

void PasswordApplet::Tap(POINT point) {
    if (paint::Inside(paint::kOkBox, point) && Apply()) {
        Close();
    }
}

void PasswordApplet::Command(UINT id, UINT code) {
    if (code == EN_CHANGE && statusAlert_) {
        // Typing again answers the complaint.
        Say(u"", false);
        return;
    }
    if (code != BN_CLICKED) {
        return;
    }
    // Each arrow moves only within periods_. A click past either end, or from any other id,
    // returns without a redraw.
    if (id == kEarlierId && period_ > 0) {
        --period_;
    } else if (id == kLaterId && period_ + 1 < periods_.size()) {
        ++period_;
    } else if (id == kClearId) {
        ClearPassword();
    } else {
        return;
    }
    // A change here may alter which controls apply, so their enabling is worked out again before
    // the redraw.
    EnableControls();
    Redraw();
}

void PasswordApplet::Closing() {
    // Empties the three password edits as the window closes, skipping any already destroyed.
    for (HWND edit : {current_, new_, confirm_}) {
        if (edit && IsWindow(edit)) {
            SetWindowTextW(edit, u"");
        }
    }
}

void PasswordApplet::Say(std::u16string text, bool alert) {
    status_ = std::move(text);
    statusAlert_ = alert;
    Redraw();
}

// Reads and empties the current-password edit. With no password set anything passes; otherwise
// only the right one does. A wrong entry is wiped, logged and shown, and false is returned.
bool PasswordApplet::CurrentPasswordHolds(std::u16string& current) {
    current = TakeText(current_);
    if (CheckPassword(nullptr) || CheckPassword(current.data())) {
        return true;
    }
    Wipe(current);
    session_.machine().Log("password applet: the current password was wrong");
    Say(u"The current password is not right.", true);
    return false;
}

bool PasswordApplet::Apply() {
    MachineCore& machine = session_.machine();
    std::u16string current;
    // All three edits are read and emptied first, so every path out leaves them blank; after a
    // refusal everything must be typed again.
    std::u16string fresh = TakeText(new_);
    std::u16string confirm = TakeText(confirm_);
    if (!CurrentPasswordHolds(current)) {
        Wipe(fresh);
        Wipe(confirm);
        return false;
    }
    // Taken after the check but before any change, so SetPassword below gets the old password only
    // when one existed.
    const bool hadPassword = CheckPassword(nullptr) == FALSE;
    bool ok = true;
    // When both are blank the password stays as it is, and only the prompt and period are applied.
    if (!fresh.empty() || !confirm.empty()) {
        if (fresh != confirm) {
            Say(u"The new password and its confirmation differ.", true);
            ok = false;
        } else if (!SetPassword(hadPassword ? current.data() : nullptr, fresh.data())) {
            Say(u"The password could not be set.", true);
            ok = false;
        } else {
            machine.Log(hadPassword ? "password applet: password changed"
                                    : "password applet: password set");
            Wipe(current);
            // From here current holds the new password, so SetPasswordActive below is given the
            // one now in force.
            current = fresh;
        }
    }
    const bool hasPassword = CheckPassword(nullptr) == FALSE;
    const bool prompting = SendMessageW(promptBox_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    // The prompt cannot be switched on without a password to ask for. Checking the box with none
    // set and no new one typed is refused.
    if (ok && prompting && !hasPassword) {
        Say(u"Enter a new password to be asked for it.", true);
        ok = false;
    }
    if (ok) {
        // Without a password there is nothing to activate, though the PowrPass value written below
        // still records the box.
        if (hasPassword) {
            SetPasswordActive(prompting ? TRUE : FALSE, current.data());
        }
        Registry& registry = machine.registry();
        const DWORD period = periods_[period_];
        RegistryValue value{u"ActivePeriod", REG_DWORD, std::vector<BYTE>(sizeof period)};
        std::memcpy(value.data.data(), &period, sizeof period);
        // PowrPass, one byte of 1 or 0, goes under the owner key, and ActivePeriod, a four-byte
        // DWORD, goes under the shell policy key. The && skips the period when PowrPass is
        // refused.
        ok = registry.Set(HKEY_CURRENT_USER, OwnerRecord::kKey,
                          {u"PowrPass", REG_BINARY, {static_cast<BYTE>(prompting ? 1 : 0)}}) ==
                 ERROR_SUCCESS &&
             registry.Set(HKEY_CURRENT_USER, kShellPolicyKey, value) == ERROR_SUCCESS;
        if (ok) {
            machine.Log(std::string("password applet: prompt ") + (prompting ? "on" : "off") +
                        ", after " + std::to_string(period) + " minutes unused");
        } else {
            machine.Log("password applet: the registry refused the settings");
            Say(u"The settings could not be saved.", true);
        }
    }
    // Every path that reaches here wipes all three texts, whether it succeeded or not.
    Wipe(current);
    Wipe(fresh);
    Wipe(confirm);
    return ok;
}

void PasswordApplet::ClearPassword() {
    // Nothing to clear when no password is set.
    if (CheckPassword(nullptr)) {
        return;
    }
    std::u16string current;
    if (!CurrentPasswordHolds(current)) {
        return;
    }
    // The prompt is switched off while the current password is still valid, before the password
    // itself is removed.
    SetPasswordActive(FALSE, current.data());
    const bool cleared = SetPassword(current.data(), nullptr) != FALSE;
    Wipe(current);
    if (!cleared) {
        Say(u"The password could not be cleared.", true);
        return;
    }
    // With no password the power-on prompt is off, so PowrPass is set to 0 and the box unchecked
    // to match.
    session_.machine().registry().Set(HKEY_CURRENT_USER, OwnerRecord::kKey,
                                      {u"PowrPass", REG_BINARY, {0}});
    SendMessageW(promptBox_, BM_SETCHECK, 0, 0);
    session_.machine().Log("password applet: password cleared");
    Say(u"The password is cleared.", false);
}

}  // namespace device
