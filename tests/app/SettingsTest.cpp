// The player's settings on a real file system: kept and read back, in a text that the
// previous version (QSettings) reads and writes the same; the defaults whenever the file
// is missing or holds nothing usable; and a file the game refuses, left as it stands.

#include "app/Settings.h"

#include "support/TempFolder.h"
#include "support/WithoutFileRights.h"

#include <QRect>
#include <QSettings>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

using namespace dorobera;
namespace fs = std::filesystem;

namespace {

// What `errors` received, for the tests that read what the game said.
class Said {
  public:
    Said() : file_(std::tmpfile()) {}
    ~Said() { std::fclose(file_); }
    Said(const Said&) = delete;
    Said& operator=(const Said&) = delete;
    std::FILE* file() const { return file_; }
    std::string Text() const {
        std::fflush(file_);
        std::string text;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;)
            text += char(c);
        return text;
    }

  private:
    std::FILE* file_;
};

// What stands at a path, as a write could change it.
struct Standing {
    fs::file_type type;
    ino_t inode;
    off_t size;
    bool operator==(const Standing&) const = default;
};

Standing StandingAt(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return {fs::symlink_status(path).type(), st.st_ino, st.st_size};
}

class Settings : public testing::Test {
  protected:
    std::string File() const { return folder_ / "config/dorobera/dorobera.ini"; }
    // QSettings keeps what it read of a file in a cache of its own, which it believes
    // while the file's size and time look the same: a file of its own for each case.
    std::string FileOfCase(std::size_t i) const {
        return folder_ / ("case" + std::to_string(i) + ".ini");
    }
    void Write(const std::string& bytes) const {
        fs::create_directories(fs::path(File()).parent_path());
        test::WriteBytes(File(), bytes);
    }
    PlayerSettings Load() const { return SettingsFile(File(), nullptr).Loaded(); }

    test::TempFolder folder_;
};

} // namespace

TEST_F(Settings, KeptUnderTheConfigFolderAndReadBack) {
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    EXPECT_EQ(SettingsPath(), File());
    SettingsFile first(File(), nullptr);
    EXPECT_EQ(first.Loaded(), PlayerSettings{}) << "a missing file gives the defaults";
    EXPECT_TRUE(first.Refusal().Empty());
    const PlayerSettings chosen{.zoom = 3, .fullScreen = true, .mute = true, .name = "Hanako"};
    ASSERT_TRUE(first.Save(chosen)) << "the folder is made for the first write";
    EXPECT_EQ(Load(), chosen);
    ASSERT_TRUE(first.Save({.zoom = std::nullopt, .fullScreen = false, .mute = false}));
    EXPECT_EQ(test::ReadBytes(File()), "[General]\nfullscreen=false\nmute=false\nrumble=true\n")
        << "no zoom and no name leave their keys out";
    EXPECT_EQ(test::Entries(folder_ / "config/dorobera"), std::set<std::string>{"dorobera.ini"})
        << "a write leaves nothing beside the file";
}

TEST_F(Settings, AFileThatHoldsNothingUsableGivesTheDefaults) {
    const struct {
        const char* what;
        std::string bytes;
        PlayerSettings expected;
    } cases[] = {
        {"a zoom out of range",
         "[General]\nzoom=9\nmute=true\n",
         {.zoom = {}, .fullScreen = false, .mute = true}},
        {"a zoom that is no number", "[General]\nzoom=large\n", {}},
        {"answers that are neither true nor false", "[General]\nfullscreen=maybe\nmute=2\n", {}},
        {"a zoom of 8", "[General]\nzoom=8\n", {.zoom = 8}},
        {"keys in another section", "[Other]\nzoom=3\nmute=true\n", {}},
        {"a later line of a key stands", "[General]\nzoom=2\nzoom=9\nmute=true\nmute=false\n", {}},
        {"blanks, CR LF, comments and a lower-case section",
         "; mine\r\n[general]\r\n  zoom = +03 \r\nmute=true ; muted\r\n",
         {.zoom = 3, .mute = true}},
        {"keys before any section", "zoom=4\n", {.zoom = 4}},
        {"the pad's rumble off",
         "[General]\nrumble=false\n",
         {.zoom = {}, .fullScreen = false, .mute = false, .name = {}, .rumble = false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.bytes);
        SettingsFile file(File(), nullptr);
        EXPECT_EQ(file.Loaded(), c.expected);
        EXPECT_TRUE(file.Refusal().Empty()) << "the file is the game's to write";
    }
}

// The previous version read and wrote this file through QSettings: what it wrote reads
// here as it read there, and what is written here reads there as it was meant. The names
// carry what the text must quote or escape.
TEST_F(Settings, ReadAndWrittenAsThePreviousVersionReadsAndWritesThem) {
    const std::string names[] = {
        "Hanako",
        "花子 ドロベラ",
        "Tanaka, Hanako",
        " lead",
        "trail ",
        "semi;colon",
        "a=b",
        "q\"uote",
        "back\\slash",
        "@at",
        "@@two",
        "[bracket]",
        "#hash",
        "tab\there",
        "new\nline",
        "ctl\x01"
        "7",
        "\xf0\x9f\x98\x80",
    };
    std::size_t file = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const PlayerSettings chosen{.zoom = 5, .fullScreen = true, .mute = false, .name = name};
        const std::string ours = FileOfCase(file++);
        ASSERT_TRUE(SettingsFile(ours, nullptr).Save(chosen));
        {
            const QSettings previous(QString::fromStdString(ours), QSettings::IniFormat);
            EXPECT_EQ(previous.value("name").toString().toStdString(), name);
            EXPECT_EQ(previous.value("zoom").toString(), "5");
            EXPECT_EQ(previous.value("fullscreen").toString(), "true");
            EXPECT_EQ(previous.value("mute").toString(), "false");
        }

        const std::string theirs = FileOfCase(file++);
        {
            QSettings previous(QString::fromStdString(theirs), QSettings::IniFormat);
            previous.setValue("zoom", 5);
            previous.setValue("fullscreen", true);
            previous.setValue("mute", false);
            previous.setValue("name", QString::fromStdString(name));
        }
        // QSettings writes a control character as \x and its hex digits, which run on
        // into the digits after it: read there as well as here, the "7" is lost.
        if (name.find('\x01') != std::string::npos) continue;
        EXPECT_EQ(SettingsFile(theirs, nullptr).Loaded(), chosen) << test::ReadBytes(theirs);
    }
}

// Keys and sections of a later version stay as they were through a write of this one.
TEST_F(Settings, KeysTheGameDoesNotKnowSurviveAWrite) {
    Write("[General]\nzoom=2\nwindow=@Rect(1 2 3 4)\n\n[Keys]\nzoom-in=Ctrl++\n");
    SettingsFile file(File(), nullptr);
    ASSERT_TRUE(file.Save({.zoom = 3}));
    const QSettings previous(QString::fromStdString(File()), QSettings::IniFormat);
    EXPECT_EQ(previous.value("zoom").toString(), "3");
    EXPECT_EQ(previous.value("window").toRect(), QRect(1, 2, 3, 4));
    EXPECT_EQ(previous.value("Keys/zoom-in").toString(), "Ctrl++");
}

// The run's choices: a change of the zoom, full screen or the mute writes all three as
// they are now (a zoom from the command line too) beside the name the file has; a new
// name goes beside the other choices as the file has them; nothing is written before the
// choices are kept in a file, nor for a choice that stays as it was.
TEST_F(Settings, TheRunsChoicesWriteThemselvesAsTheyChange) {
    Write("[General]\nzoom=3\nname=Hanako\n");
    SettingsFile file(File(), nullptr);
    PlayerChoices choices;
    EXPECT_TRUE(choices.SetZoom(2));
    EXPECT_EQ(Load().zoom, 3) << "written before the choices were kept in the file";
    choices.KeepIn(file);
    EXPECT_TRUE(choices.SetMuted(true));
    EXPECT_EQ(Load(), (PlayerSettings{.zoom = 2, .mute = true, .name = "Hanako"}));
    choices.KeepName("Taro");
    EXPECT_EQ(Load(), (PlayerSettings{.zoom = 2, .mute = true, .name = "Taro"}));
    fs::remove(File());
    EXPECT_FALSE(choices.SetMuted(true));
    EXPECT_FALSE(choices.SetZoom(2));
    EXPECT_FALSE(choices.SetFullScreen(false));
    EXPECT_FALSE(fs::exists(File())) << "a choice as it was is written again";
    EXPECT_TRUE(choices.SetFullScreen(true));
    EXPECT_EQ(Load(),
              (PlayerSettings{.zoom = 2, .fullScreen = true, .mute = true, .name = "Taro"}));
}

// Whatever stands in the file's place and cannot be read as a settings file: the
// defaults, at once and with a word on why, and the thing left as it stands however the
// player changes the settings.
TEST_F(Settings, ARefusedFileGivesTheDefaultsAndIsLeftInPlace) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* says;
    } cases[] = {
        {"a named pipe", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "it is a named pipe (FIFO), not a regular file"},
        {"3 GB long (sparse)",
         [](const std::string& f) {
             test::WriteBytes(f, "[General]\nzoom=3\n");
             fs::resize_file(f, 3ULL << 30);
         },
         "it is 3221225472 bytes long, more than the 65536 it may hold"},
        {"a folder", [](const std::string& f) { fs::create_directory(f); },
         "it is a folder, not a file"},
        {"a link to /dev/zero", [](const std::string& f) { fs::create_symlink("/dev/zero", f); },
         "it is a character device, not a regular file"},
        {"no permission to read it",
         [](const std::string& f) {
             test::WriteBytes(f, "[General]\nzoom=3\n");
             fs::permissions(f, fs::perms::none);
         },
         "Permission denied"},
        {"binary junk",
         [](const std::string& f) {
             test::WriteBytes(f, std::string("\x00\xff\x13[[[=\n\x01", 10));
         },
         "it holds bytes that are no UTF-8 text"},
        {"text in another encoding",
         [](const std::string& f) { test::WriteBytes(f, "[General]\nname=Ren\xe9\n"); },
         "it holds bytes that are no UTF-8 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_ / "config");
        fs::create_directories(fs::path(File()).parent_path());
        c.make(File());
        const Standing before = StandingAt(File());
        const Said said;
        const test::WithoutFileRights asAPlayer;

        const auto start = std::chrono::steady_clock::now();
        SettingsFile file(File(), said.file());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(file.Loaded(), PlayerSettings{});
        EXPECT_FALSE(file.Refusal().Empty());
        const std::string text = said.Text();
        EXPECT_NE(text.find(File()), std::string::npos) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find("leaves the file as it is"), std::string::npos) << text;

        EXPECT_FALSE(file.Save({.zoom = 2, .mute = true}));
        EXPECT_TRUE(StandingAt(File()) == before) << "the file was written over";
        EXPECT_EQ(test::Entries(folder_ / "config/dorobera"),
                  std::set<std::string>{"dorobera.ini"});
    }
}

// A write that fails says why and leaves the old file whole.
TEST_F(Settings, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    Write("[General]\nzoom=2\n");
    const Said said;
    SettingsFile file(File(), said.file());
    fs::permissions(folder_ / "config/dorobera", fs::perms::owner_read | fs::perms::owner_exec);
    {
        const test::WithoutFileRights asAPlayer;
        EXPECT_FALSE(file.Save({.zoom = 3}));
    }
    fs::permissions(folder_ / "config/dorobera", fs::perms::owner_all);
    EXPECT_EQ(test::ReadBytes(File()), "[General]\nzoom=2\n");
    EXPECT_NE(said.Text().find("Permission denied"), std::string::npos) << said.Text();
    EXPECT_TRUE(file.Save({.zoom = 3})) << "the next change writes again";
    EXPECT_EQ(Load(), PlayerSettings{.zoom = 3});
}
