/*
 * Runs reboots and a power-off against a device started by the fixture and checks the log, the
 * process table, the store and the password afterwards. RebootTest's RebootWith sets up state that
 * a reboot could change: a running sleeper, a user file and a password. It then runs the command
 * and lets the device run until idle, so every check sees the device after the reboot has
 * finished. The checks set a warm reboot, which ends processes but keeps the state, against a
 * clean one, which restores the factory image once.
 */
#include "device_fixture.h"
#include "windows.h"

namespace device {
namespace {

class RebootTest : public DeviceTest {
  protected:
    // A running sleeper, a user file and a password, then the reboot the
    // program asks for.
    DWORD RebootWith(std::u16string_view command) {
        // The sleep is far longer than the test runs, so if the sleeper is gone afterwards, the
        // reboot ended it.
        sleeper_ = Run(u"sleep 100000");
        EXPECT_TRUE(device_->Put(KT_LIBRARY, u"\\My Documents\\note.txt"));
        {
            auto guest = device_->Join();
            // The password calls fail on a thread that is not joined to a device, so the call is
            // made inside a Join scope that closes before Run.
            EXPECT_TRUE(SetPassword(nullptr, const_cast<LPWSTR>(u"ab12345")));
        }
        DWORD process = Run(command);
        EXPECT_TRUE(device_->RunUntilIdle());
        return process;
    }

    DWORD sleeper_ = 0;
};

TEST_F(RebootTest, WarmRebootEndsProcessesAndKeepsState) {
    DWORD process = RebootWith(u"reboot");
    EXPECT_TRUE(device_->LogContains("reboot: warm"));
    EXPECT_TRUE(device_->LogContains("boot: warm"));
    EXPECT_FALSE(device_->LogContains("reboot returned"));
    EXPECT_FALSE(device_->IsRunning(sleeper_));
    EXPECT_FALSE(device_->IsRunning(process));
    EXPECT_FALSE(device_->LogContains("woke"));
    EXPECT_TRUE(device_->Get(u"\\My Documents\\note.txt").has_value());
    EXPECT_TRUE(device_->HasPassword());
}

TEST_F(RebootTest, CleanRebootRestoresTheFactoryImage) {
    RebootWith(u"reboot clean");
    EXPECT_TRUE(device_->LogContains("reboot: clean"));
    EXPECT_TRUE(device_->LogContains("boot: clean"));
    EXPECT_FALSE(device_->IsRunning(sleeper_));
    EXPECT_FALSE(device_->Get(u"\\My Documents\\note.txt").has_value());
    // A clean boot also drops the program the fixture put in the store, and keeps only what the
    // factory image holds, such as coredll.dll.
    EXPECT_FALSE(device_->Get(kProgram).has_value());
    EXPECT_TRUE(device_->Get(u"\\Windows\\coredll.dll").has_value());
    EXPECT_FALSE(device_->HasPassword());
    // The clean flag is spent: the next reboot is warm.
    ASSERT_TRUE(device_->Reboot(false));
    EXPECT_TRUE(device_->LogContains("boot: warm"));
}

TEST_F(RebootTest, BootListenersRunAfterEveryReboot) {
    std::vector<BootKind> boots;
    // One listener registered before both reboots sees them in order, so listeners survive a
    // reboot.
    MachineOf(*device_).OnBoot([&](BootKind kind) { boots.push_back(kind); });
    ASSERT_TRUE(device_->Reboot(true));
    ASSERT_TRUE(device_->Reboot(false));
    EXPECT_EQ(boots, (std::vector<BootKind>{BootKind::Clean, BootKind::Warm}));
}

TEST_F(RebootTest, PowerOffBlocksUntilSwitchedOn) {
    DWORD process = Run(u"power-off");
    EXPECT_TRUE(device_->LogContains("power: off"));
    EXPECT_FALSE(device_->PoweredOn());
    EXPECT_TRUE(device_->IsRunning(process));
    device_->PowerOn();
    ASSERT_TRUE(device_->RunUntilIdle());
    EXPECT_TRUE(device_->LogContains("debug: switched on again"));
    // Adding one to the right side makes this "power: on is logged at or before the program's
    // line".
    EXPECT_LT(TickOf("power: on"), TickOf("switched on again") + 1);
    EXPECT_EQ(ExitCodeOf(process), 0);
}

}  // namespace
}  // namespace device
