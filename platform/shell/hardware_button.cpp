#include "shell/hardware_button.h"

#include "base/letter_case.h"
#include "base/utf.h"

namespace device {

namespace {

// The application buttons send VK_APP1 to VK_APP5 (0xC1 to 0xC5); the shell
// names their keys after the Windows-key modifier (0x40) and that code.
constexpr HardwareButtonInfo kButtons[] = {
    {HardwareButton::App1, "App1", 0xC1, u"40C1"},
    {HardwareButton::App2, "App2", 0xC2, u"40C2"},
    {HardwareButton::App3, "App3", 0xC3, u"40C3"},
    {HardwareButton::App4, "App4", 0xC4, u"40C4"},
    {HardwareButton::Record, "Record", 0xC5, u"40C5"},
    {HardwareButton::Up, "Up", 0x26, u""},
    {HardwareButton::Down, "Down", 0x28, u""},
    {HardwareButton::Left, "Left", 0x25, u""},
    {HardwareButton::Right, "Right", 0x27, u""},
    {HardwareButton::Action, "Action", 0x0D, u""},
};

}  // namespace

std::span<const HardwareButtonInfo> AllHardwareButtons() {
    return kButtons;
}

const HardwareButtonInfo& Describe(HardwareButton button) {
    return kButtons[static_cast<size_t>(button)];
}

std::optional<HardwareButton> FindHardwareButton(std::string_view name) {
    const std::u16string wanted = FromUtf8(name);
    for (const HardwareButtonInfo& info : kButtons) {
        if (SameName(FromUtf8(info.name), wanted)) {
            return info.button;
        }
    }
    return std::nullopt;
}

}  // namespace device
