// The settings file met as a player meets it: whatever stands in its place, the window
// comes up at once with the defaults and the thing is left as it is; a zoom change
// replaces the file whole, the old one readable to the end until the new one stands.

#include "GameOnScreen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace e2e {
namespace {

class SettingsOnScreen : public GameOnScreen {
  protected:
    fs::path Folder() const { return game_.Folder() / "config" / "dorobera"; }
    fs::path File() const { return Folder() / "dorobera.ini"; }
    QSize Size() const {
        const std::optional<Geometry> g = WindowGeometry(main_);
        return g ? QSize(g->width, g->height) : QSize();
    }
    std::set<std::string> InFolder() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder()))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::string Log() const {
        std::string all;
        for (const auto& entry : fs::directory_iterator(game_.Folder()))
            if (entry.path().extension() == ".log") all += ReadBytes(entry.path());
        return all;
    }
};

struct Standing {
    fs::file_type type;
    ino_t inode;
    off_t size;
    bool operator==(const Standing&) const = default;
};

Standing StandingAt(const fs::path& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return {fs::symlink_status(path).type(), st.st_ino, st.st_size};
}

TEST_F(SettingsOnScreen, NothingInTheFilesPlaceHoldsTheStartUpOrIsWrittenOver) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"3 GB long (sparse)",
         [](const fs::path& f) {
             WriteBytes(f, "[General]\nzoom=3\n");
             fs::resize_file(f, 3ULL << 30);
         }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        c.make(File());
        const Standing before = StandingAt(File());

        const auto start = Clock::now();
        ASSERT_TRUE(Launch()) << "no game window";
        EXPECT_LT(SecondsSince(start), 10) << "the start-up waited on the settings file";
        EXPECT_EQ(Size(), QSize(401, 333)) << "not the default zoom";
        PointAt(kFieldSpot);
        TapKey("ctrl+plus");
        EXPECT_TRUE(WaitUntil([&] { return Size() == QSize(802, 666); }, 3s)) << "no zoom";
        ASSERT_TRUE(CloseAndWaitForExit());
        EXPECT_EQ(game_.Process().ExitCode(), 0);

        EXPECT_TRUE(StandingAt(File()) == before) << "the settings file was written over";
        EXPECT_EQ(InFolder(), std::set<std::string>{"dorobera.ini"});
        EXPECT_NE(Log().find("leaves the file as it is"), std::string::npos) << Log();
    }
}

TEST_F(SettingsOnScreen, AZoomChangeReplacesTheFileWhole) {
    const std::string old = "[General]\nzoom=1\nmute=false\nlater=kept\n";
    fs::create_directories(Folder());
    WriteBytes(File(), old);
    ASSERT_TRUE(Launch()) << "no game window";
    ASSERT_EQ(Size(), QSize(401, 333));
    // The file as the start-up left it, held open: a write in place would show here.
    const int held = ::open(File().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);

    PointAt(kFieldSpot);
    TapKey("ctrl+plus");
    ASSERT_TRUE(WaitUntil([&] { return Size() == QSize(802, 666); }, 3s));
    EXPECT_TRUE(
        WaitUntil([&] { return ReadBytes(File()).find("zoom=2") != std::string::npos; }, 3s))
        << ReadBytes(File());
    std::string before(old.size() + 1, '\0');
    before.resize(
        std::size_t(std::max<ssize_t>(::pread(held, before.data(), before.size(), 0), 0)));
    ::close(held);
    EXPECT_EQ(before, old) << "the old file was written in place";
    const std::string now = ReadBytes(File());
    EXPECT_NE(now.find("later=kept"), std::string::npos) << now;
    EXPECT_NE(now.find("mute=false"), std::string::npos) << now;
    EXPECT_EQ(InFolder(), std::set<std::string>{"dorobera.ini"})
        << "a write left something beside the file";

    // Changed by hand while the game runs: the game read the file once, at its start, and
    // the next change writes what it holds.
    WriteBytes(File(), "[General]\nzoom=7\nlater=changed\n");
    TapKey("ctrl+minus");
    ASSERT_TRUE(WaitUntil([&] { return Size() == QSize(401, 333); }, 3s));
    EXPECT_TRUE(
        WaitUntil([&] { return ReadBytes(File()).find("zoom=1") != std::string::npos; }, 3s))
        << ReadBytes(File());
    EXPECT_NE(ReadBytes(File()).find("later=kept"), std::string::npos) << ReadBytes(File());
    ASSERT_TRUE(CloseAndWaitForExit());
}

} // namespace
} // namespace e2e
