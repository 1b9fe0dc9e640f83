// The start line says what the kernel enforces, down to a kernel without
// Landlock (which this machine's is not, so only this test sees that line).
#include "confinement.h"

#include <gtest/gtest.h>

namespace pocketpc {
namespace {

// Landlock as a kernel of ABI `abi` enforces it (0: a kernel without it).
LandlockOutcome Enforced(int abi, int read = 0, int writable = 0) {
    LandlockOutcome outcome;
    outcome.abi = abi;
    outcome.enforced = abi > 0;
    outcome.readPaths = read;
    outcome.writablePaths = writable;
    outcome.tcpRefused = abi >= 4;
    outcome.scoped = abi >= 6;
    return outcome;
}

TEST(ConfinementTest, TheStartLineSaysWhatIsEnforcedAndPlainlyWhenNothingIs) {
    struct Case {
        LandlockOutcome landlock;
        SeccompOutcome seccomp;
        std::vector<std::string> says;
        std::vector<std::string> never;
    };
    const SeccompOutcome filter{true, "", false};
    const Case cases[] = {
        {Enforced(0),
         filter,
         {"NOT CONFINED", "every file you can", "no host programs started"},
         {"confined by"}},
        {Enforced(0),
         {false, "no filter is written for this processor", false},
         {"NOT CONFINED", "no seccomp filter (no filter is written"},
         {}},
        {Enforced(3, 9, 2),
         filter,
         {"Landlock ABI 3", "2 writable, 9 read-only", "TCP not restricted"},
         {"NOT CONFINED", "abstract sockets"}},
        {Enforced(7),
         filter,
         {"Landlock ABI 7", "TCP bind and connect refused", "no signals or abstract sockets",
          "no ptrace", "no socket connections", "no file's mode", "no typing into the terminal",
          "no capabilities", "files up to 64 MB"},
         {"NOT CONFINED", "not restricted"}},
        {Enforced(7), {true, "", true}, {"ptrace only within the device"}, {}},
    };
    for (const Case& c : cases) {
        const std::string line = DescribeConfinement(c.landlock, c.seccomp);
        for (const std::string& part : c.says) {
            EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;
        }
        for (const std::string& part : c.never) {
            EXPECT_EQ(line.find(part), std::string::npos) << part << " in: " << line;
        }
    }
}

}  // namespace
}  // namespace pocketpc
