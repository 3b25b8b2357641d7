// The player's settings on a real file system: kept, read back, and the defaults
// whenever the file is missing or holds nothing usable.

#include "window/Settings.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace dorobera;
namespace fs = std::filesystem;

namespace {

// Qt finds the settings' folder once per process: every test of this file shares one,
// under a temporary folder of its own, and writes the file it needs.
const test::TempFolder& ConfigHome() {
    static const test::TempFolder folder;
    static const bool set = setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1) == 0;
    EXPECT_TRUE(set);
    return folder;
}

std::string SettingsFile() {
    return ConfigHome() / "dorobera/dorobera.ini";
}

void WriteSettingsFile(const std::string& bytes) {
    fs::create_directories(fs::path(SettingsFile()).parent_path());
    test::WriteBytes(SettingsFile(), bytes);
}

} // namespace

TEST(PlayerSettings, KeptUnderTheConfigFolderAndReadBack) {
    fs::remove(SettingsFile());
    EXPECT_EQ(LoadSettings(), PlayerSettings{}) << "a missing file gives the defaults";
    const PlayerSettings chosen{.zoom = 3, .fullScreen = true, .mute = true, .name = "Hanako"};
    SaveSettings(chosen);
    EXPECT_TRUE(fs::is_regular_file(SettingsFile()));
    EXPECT_EQ(LoadSettings(), chosen);
    SaveSettings({.zoom = std::nullopt, .fullScreen = false, .mute = false});
    EXPECT_EQ(LoadSettings(), PlayerSettings{});
}

TEST(PlayerSettings, AFileThatHoldsNothingUsableGivesTheDefaults) {
    const struct {
        const char* what;
        std::string bytes;
        PlayerSettings expected;
    } cases[] = {
        {"binary junk", std::string("\x00\xff\x13[[[=\n\x01", 10), {}},
        {"a zoom out of range",
         "[General]\nzoom=9\nmute=true\n",
         {.zoom = {}, .fullScreen = false, .mute = true}},
        {"a zoom that is no number", "[General]\nzoom=large\n", {}},
        {"answers that are neither true nor false", "[General]\nfullscreen=maybe\nmute=2\n", {}},
        {"a zoom of 8", "[General]\nzoom=8\n", {.zoom = 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettingsFile(c.bytes);
        EXPECT_EQ(LoadSettings(), c.expected);
    }
}
