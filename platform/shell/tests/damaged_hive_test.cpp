// The registry holds PowrPass, the password store the device password: a
// hive damaged while the device was off is set aside at the next start and
// the factory registry (PowrPass 0) takes its place, yet a device with a
// password must still ask for it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "gwes/gwes.h"
#include "gwes/window_system.h"
#include "host/device_internals.h"
#include "machine/machine.h"

namespace device {
namespace {

constexpr char16_t kOwnerKey[] = u"ControlPanel\\Owner";

class DamagedHiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hive-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path State() const { return folder_ / "state"; }
    std::filesystem::path Hive() const { return State() / "registry.hive"; }

    // A device whose power-on asks for `password` (none: a device without).
    void Prepare(std::u16string_view password) {
        std::filesystem::remove_all(State());
        Device device(State());
        if (!password.empty()) {
            ASSERT_TRUE(device.SetPassword(password, true));
            ASSERT_EQ(device.SetValue(HKEY_CURRENT_USER, kOwnerKey, {u"PowrPass", REG_BINARY, {1}}),
                      ERROR_SUCCESS);
        }
    }

    // Opens the device, restarts it as a reset would, and says whether the
    // power-on asked for the password.
    bool AskedAfterReset(bool* recovered = nullptr) {
        Device device(State());
        if (recovered) {
            *recovered = MachineOf(device).registry().recovered();
        }
        EXPECT_TRUE(device.Reboot(false));
        EXPECT_TRUE(device.RunUntilIdle());
        const HWND prompt = device.FindWindow(u"PasswordPrompt", nullptr);
        return prompt != nullptr && device.IsWindowVisible(prompt);
    }

    std::filesystem::path folder_;
};

TEST_F(DamagedHiveTest, APasswordIsAskedForAfterTheHiveIsSetAside) {
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
    };
    const Damage damages[] = {
        {"one byte flipped", [](std::string& hive) { hive[hive.size() / 2] ^= 0x20; }},
        {"cut in half", [](std::string& hive) { hive.resize(hive.size() / 2); }},
        {"empty", [](std::string& hive) { hive.clear(); }},
        {"garbage", [](std::string& hive) { hive.assign(hive.size(), 'x'); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        Prepare(u"2468");
        ASSERT_TRUE(AskedAfterReset());
        std::string hive;
        {
            std::ifstream in(Hive(), std::ios::binary);
            hive.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        damage.apply(hive);
        std::ofstream(Hive(), std::ios::binary | std::ios::trunc) << hive;
        bool recovered = false;
        EXPECT_TRUE(AskedAfterReset(&recovered));
        EXPECT_TRUE(recovered);
        // The hive written in its place keeps asking at every later start.
        EXPECT_TRUE(AskedAfterReset(&recovered));
        EXPECT_FALSE(recovered);
    }
}

TEST_F(DamagedHiveTest, ADeviceWithoutAPasswordStillOpens) {
    Prepare(u"");
    std::ofstream(Hive(), std::ios::binary | std::ios::trunc) << "not a hive";
    bool recovered = false;
    EXPECT_FALSE(AskedAfterReset(&recovered));
    EXPECT_TRUE(recovered);
}

}  // namespace
}  // namespace device
