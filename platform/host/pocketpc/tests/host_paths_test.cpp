// The rules a script's confinement is made of: every host file the script
// names is reachable as it needs, and nothing beyond its state folders and
// the very files it writes can be written.
#include "host_paths.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "device_script_parser.h"

namespace pocketpc {
namespace {

const std::filesystem::path kFolder = "/scripts";

DeviceHostFiles FilesOf(std::string_view script) {
    const ParsedScript parsed = ScriptParser::Parse(script);
    EXPECT_TRUE(parsed.ok());
    return ScriptHostFiles(parsed.commands, kFolder);
}

TEST(HostPathsTest, AScriptsHostFilesAreTakenFromItsFolder) {
    const DeviceHostFiles files = FilesOf(
        "state s\n"
        "stroke a.pen 0 0\n"
        "put /elsewhere/b.bin \\b.bin\n"
        "install pkg.cab\n"
        "install tree\n"
        "screenshot out/shot.png\n"
        "get \\c.txt got.txt\n");
    using Paths = std::vector<std::filesystem::path>;
    EXPECT_EQ(files.stateFolders, Paths{kFolder / "s"});
    EXPECT_EQ(files.inputs, (Paths{kFolder / "a.pen", "/elsewhere/b.bin", kFolder / "pkg.cab",
                                   kFolder / "tree"}));
    EXPECT_EQ(files.outputs, (Paths{kFolder / "out/shot.png", kFolder / "got.txt"}));
    EXPECT_FALSE(files.makeStateSiblings);
}

// A screenshot once opened its whole folder tree to every module: write,
// truncate and delete. Now the file alone is granted.
TEST(HostPathsTest, OnlyTheStateFoldersTheirSiblingsAndTheOutputFilesCanBeWritten) {
    const DeviceHostFiles files =
        FilesOf("state s\nstroke a.pen 0 0\nscreenshot out/shot.png\nget \\c.txt got.txt\n");
    std::vector<std::pair<std::filesystem::path, HostAccess>> writable;
    for (const HostPathRule& rule : HostPathRules(files)) {
        if (rule.access != HostAccess::Read) {
            writable.emplace_back(rule.path, rule.access);
        }
    }
    const std::vector<std::pair<std::filesystem::path, HostAccess>> expected = {
        {kFolder / "s", HostAccess::ReadWrite},
        {kFolder / "s.snapshots", HostAccess::ReadWrite},
        {kFolder / "s.screenshots", HostAccess::ReadWrite},
        {kFolder / "out/shot.png", HostAccess::WriteFile},
        {kFolder / "got.txt", HostAccess::WriteFile},
    };
    EXPECT_EQ(writable, expected);
}

TEST(HostPathsTest, TheFontsAndTheSystemLibrariesAreRead) {
    const std::vector<HostPathRule> rules = HostPathRules({});
    const auto reads = [&rules](const std::filesystem::path& path) {
        return std::any_of(rules.begin(), rules.end(), [&path](const HostPathRule& rule) {
            return rule.path == path && rule.access == HostAccess::Read;
        });
    };
    EXPECT_TRUE(reads("/usr/share/wine/fonts"));
    EXPECT_TRUE(reads("/usr/lib"));
    EXPECT_TRUE(reads("/proc/self"));
}

}  // namespace
}  // namespace pocketpc
