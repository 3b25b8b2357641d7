#include "records/RecordsLock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace dorobera {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Another copy of the game, in a process of its own, that tries to take the records
// and holds them until it quits or is killed.
class OtherCopy {
  public:
    explicit OtherCopy(const std::string& programDir) {
        if (::pipe(toChild_) != 0 || ::pipe(fromChild_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) RunChild(programDir);
    }
    ~OtherCopy() {
        if (pid_ > 0) Kill();
    }

    pid_t Pid() const { return pid_; }

    // Whether the other copy got the records.
    bool Held() {
        char answer = 0;
        return pid_ > 0 && ::read(fromChild_[0], &answer, 1) == 1 && answer == 'y';
    }

    // Closes the way the game does, letting go of the lock.
    void Quit() {
        ::write(toChild_[1], "q", 1);
        Reap();
    }

    // Dies without a chance to let go, as on a crash or a power cut.
    void Kill() {
        ::kill(pid_, SIGKILL);
        Reap();
    }

  private:
    [[noreturn]] void RunChild(const std::string& programDir) {
        {
            RecordsLock lock(programDir);
            const char held = lock.TryLock() ? 'y' : 'n';
            ::write(fromChild_[1], &held, 1);
            char order = 0;
            ::read(toChild_[0], &order, 1);
        }
        ::_exit(0);
    }

    void Reap() {
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    int toChild_[2] = {-1, -1};
    int fromChild_[2] = {-1, -1};
    pid_t pid_ = -1;
};

TEST(RecordsLock, SecondCopyIsTurnedAwayUntilTheFirstCloses) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    OtherCopy first(dir.path());
    ASSERT_TRUE(first.Held());

    RecordsLock second(dir.path());
    EXPECT_FALSE(second.TryLock());
    EXPECT_EQ(second.HolderMessage(), "dorobera is already running on these records (process " +
                                          std::to_string(first.Pid()) + "). Close it first.");

    first.Quit();
    EXPECT_FALSE(fs::exists(dir / "dat/my.dat.lock")) << "a closing copy removes its lock";
    EXPECT_TRUE(second.TryLock());
}

TEST(RecordsLock, LockOfACopyThatDiedIsTakenOver) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    OtherCopy crashed(dir.path());
    ASSERT_TRUE(crashed.Held());
    crashed.Kill();
    ASSERT_TRUE(fs::exists(dir / "dat/my.dat.lock")) << "the dead copy left its lock";

    RecordsLock next(dir.path());
    EXPECT_TRUE(next.TryLock());

    OtherCopy late(dir.path());
    EXPECT_FALSE(late.Held()) << "the lock taken over holds against the next copy";
    late.Quit();
}

// No copy can save where no lock file can be made, so there is nothing to guard; the
// start-up box reports the folder instead.
TEST(RecordsLock, FolderWithoutRoomForALockDoesNotStopTheGame) {
    TempFolder missing;
    EXPECT_TRUE(RecordsLock(missing.path()).TryLock());
    TempFolder blocked;
    test::WriteBytes(blocked / "dat", "a file in place of the folder");
    EXPECT_TRUE(RecordsLock(blocked.path()).TryLock());
}

} // namespace
} // namespace dorobera
