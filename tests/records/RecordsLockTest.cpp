#include "records/RecordsLock.h"
#include "support/TempFolder.h"
#include "support/WithoutFileRights.h"

#include <gtest/gtest.h>

#include <QLockFile>
#include <QString>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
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

std::string AlreadyRunning(pid_t holder) {
    return "dorobera is already running on these records (process " + std::to_string(holder) +
           "). Close it first.";
}

struct Taken {
    bool held = false;
    std::string refusal;
    std::unique_ptr<RecordsLock> lock;
};

// Takes the records as a player's copy of the game does: without root's file rights, and
// on a thread of its own, so that a take that waits (on a named pipe) fails the test
// instead of hanging it.
Taken Take(const std::string& recordsDir) {
    auto taking = std::async(std::launch::async, [recordsDir] {
        test::WithoutFileRights asAPlayer;
        Taken taken{false, {}, std::make_unique<RecordsLock>(recordsDir)};
        taken.held = taken.lock->TryLock();
        taken.refusal = taken.lock->Refusal().English();
        return taken;
    });
    if (taking.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "taking the lock waited";
        const std::string path = RecordsLockPath(recordsDir);
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        ::close(::open(path.c_str(), O_RDONLY | O_NONBLOCK));
    }
    return taking.get();
}

// The kind and identity of what stands at a path, or nothing.
std::string Standing(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "nothing";
    return std::to_string(st.st_mode & S_IFMT) + ":" + std::to_string(st.st_ino);
}

TEST(RecordsLock, SecondCopyIsTurnedAwayUntilTheFirstCloses) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    OtherCopy first(dir.path());
    ASSERT_TRUE(first.Held());

    RecordsLock second(dir.path());
    EXPECT_FALSE(second.TryLock());
    EXPECT_EQ(second.Refusal().English(), AlreadyRunning(first.Pid()));

    first.Quit();
    EXPECT_FALSE(fs::exists(dir / "dat/my.dat.lock")) << "a closing copy removes its lock";
    EXPECT_TRUE(second.TryLock());
}

// Whatever stands at the lock's place, the game either holds the records or says why it
// cannot: it never plays on without the lock. A lock file no running copy holds is taken
// over however it was left; anything else is left as it stands.
TEST(RecordsLock, EveryLockFileIsTakenOverOrRefusedInWords) {
    enum Outcome { kTakenOver, kHeldByTheOther, kRefused };
    struct Case {
        const char* name;
        // Gets the records folder ready; may leave a running copy in `other`.
        std::function<void(const std::string&, std::unique_ptr<OtherCopy>&)> setUp;
        Outcome outcome;
        const char* says = ""; // for kRefused: the start of the refusal and its reason
        const char* reason = "";
        const char* folder = "records";
    };
    const auto leftBy = [](bool running, mode_t mode) {
        return [running, mode](const std::string& records, std::unique_ptr<OtherCopy>& other) {
            other = std::make_unique<OtherCopy>(records);
            ASSERT_TRUE(other->Held());
            if (!running) other->Kill();
            if (mode) ::chmod(RecordsLockPath(records).c_str(), mode);
        };
    };
    const auto lockFile = [](const std::string& bytes) {
        return [bytes](const std::string& records, std::unique_ptr<OtherCopy>&) {
            test::WriteBytes(RecordsLockPath(records), bytes);
        };
    };
    const auto namedPipe = [](mode_t mode) {
        return [mode](const std::string& records, std::unique_ptr<OtherCopy>&) {
            ::mkfifo(RecordsLockPath(records).c_str(), mode);
        };
    };
    const auto nothing = [](const std::string&, std::unique_ptr<OtherCopy>&) {};
    const Case cases[] = {
        {"no lock file", nothing, kTakenOver},
        {"held by a running copy", leftBy(true, 0), kHeldByTheOther},
        {"held by a running copy, read-only", leftBy(true, 0444), kHeldByTheOther},
        {"left by a killed copy", leftBy(false, 0), kTakenOver},
        {"left empty by a power cut", lockFile(""), kTakenOver},
        {"garbage", lockFile(std::string("\xff\0\n-12x\n\n", 9)), kTakenOver},
        {"left read-only by a killed copy", leftBy(false, 0444), kTakenOver},
        {"left read-only in a read-only folder",
         [&](const std::string& records, std::unique_ptr<OtherCopy>& other) {
             leftBy(false, 0444)(records, other);
             ::chmod((records + "/dat").c_str(), 0555);
         },
         kRefused, "Cannot take over", "cannot be removed: Permission denied"},
        {"unreadable",
         [](const std::string& records, std::unique_ptr<OtherCopy>&) {
             test::WriteBytes(RecordsLockPath(records), "1\n");
             ::chmod(RecordsLockPath(records).c_str(), 0);
         },
         kRefused, "Cannot open", "Permission denied"},
        {"a folder",
         [](const std::string& records, std::unique_ptr<OtherCopy>&) {
             fs::create_directory(RecordsLockPath(records));
         },
         kRefused, "Cannot use", "Is a directory"},
        {"a named pipe", namedPipe(0644), kRefused, "Cannot use",
         "it is a named pipe (FIFO), not a regular file"},
        {"a read-only named pipe", namedPipe(0444), kRefused, "Cannot use",
         "it is a named pipe (FIFO), not a regular file"},
        {"a symbolic link",
         [](const std::string& records, std::unique_ptr<OtherCopy>&) {
             fs::create_symlink(records + "/elsewhere", RecordsLockPath(records));
         },
         kRefused, "Cannot use", "it is a symbolic link, not a regular file"},
        {"dat/ missing",
         [](const std::string& records, std::unique_ptr<OtherCopy>&) {
             fs::remove(records + "/dat");
         },
         kRefused, "Cannot make", "No such file or directory"},
        {"dat/ a file",
         [](const std::string& records, std::unique_ptr<OtherCopy>&) {
             fs::remove(records + "/dat");
             test::WriteBytes(records + "/dat", "a file in place of the folder");
         },
         kRefused, "Cannot make", "Not a directory"},
        {"dat/ read-only",
         [](const std::string& records, std::unique_ptr<OtherCopy>&) {
             ::chmod((records + "/dat").c_str(), 0555);
         },
         kRefused, "Cannot make", "Permission denied"},
        {"a folder name that is not UTF-8", nothing, kTakenOver, "", "", "records-\xff\xfe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string records = dir / c.folder;
        const std::string path = RecordsLockPath(records);
        fs::create_directories(records + "/dat");
        std::unique_ptr<OtherCopy> other;
        c.setUp(records, other);
        const std::string before = Standing(path);

        Taken taken = Take(records);
        switch (c.outcome) {
        case kTakenOver: {
            EXPECT_TRUE(taken.held) << taken.refusal;
            EXPECT_TRUE(fs::is_regular_file(path));
            EXPECT_EQ(test::ReadBytes(path).substr(0, test::ReadBytes(path).find('\n')),
                      std::to_string(::getpid()))
                << "the file does not name its holder";
            OtherCopy next(records);
            EXPECT_FALSE(next.Held()) << "the lock taken over does not hold";
            break;
        }
        case kHeldByTheOther:
            EXPECT_FALSE(taken.held);
            EXPECT_EQ(taken.refusal, AlreadyRunning(other->Pid()));
            EXPECT_EQ(Standing(path), before) << "the holder's lock was replaced";
            break;
        case kRefused:
            EXPECT_FALSE(taken.held) << "the game would run without its lock";
            EXPECT_EQ(taken.refusal.rfind(std::string(c.says) + " the lock file " + path + ": ", 0),
                      0u)
                << taken.refusal;
            EXPECT_NE(taken.refusal.find(c.reason), std::string::npos) << taken.refusal;
            EXPECT_EQ(Standing(path), before) << "what stood there was changed";
            EXPECT_FALSE(fs::exists(records + "/elsewhere")) << "the link was followed";
            break;
        }
        taken.lock.reset();
        ::chmod((records + "/dat").c_str(), 0755);
    }
}

// Copies of the game that lock with QLockFile flock their file as well: the two kinds
// turn each other away, whichever came first.
TEST(RecordsLock, ACopyLockingWithQLockFileAndThisOneTurnEachOtherAway) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    const QString path = QString::fromStdString(RecordsLockPath(dir.path()));
    {
        QLockFile older(path);
        older.setStaleLockTime(0);
        ASSERT_TRUE(older.tryLock(0));
        RecordsLock lock(dir.path());
        EXPECT_FALSE(lock.TryLock());
        EXPECT_EQ(lock.Refusal().English(), AlreadyRunning(::getpid()));
    }
    RecordsLock lock(dir.path());
    ASSERT_TRUE(lock.TryLock()) << lock.Refusal().English();
    QLockFile older(path);
    older.setStaleLockTime(0);
    EXPECT_FALSE(older.tryLock(0));
    EXPECT_TRUE(fs::exists(RecordsLockPath(dir.path()))) << "the older copy removed the lock";
}

// A full disk at start-up: the lock file can be made but cannot name its holder. A tmpfs
// of one page, filled, shows it; it is mounted in a process with a mount namespace of
// its own (as root, or as a user in a user namespace of its own). Where neither may
// mount, as in a container without the right to, there is no full disk to be had.
TEST(RecordsLock, FullDiskIsRefusedInWords) {
    TempFolder dir;
    int answer[2];
    ASSERT_EQ(::pipe(answer), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const auto say = [&](const std::string& words) {
            ::write(answer[1], words.data(), words.size());
            ::_exit(0);
        };
        const uid_t uid = ::getuid();
        if (::unshare(CLONE_NEWNS) != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                say(std::string("no mount namespace: ") + std::strerror(errno));
            const std::string map = "0 " + std::to_string(uid) + " 1";
            test::WriteBytes("/proc/self/uid_map", map);
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=4k") != 0)
            say(std::string("no tmpfs: ") + std::strerror(errno));
        ::mkdir((dir / "dat").c_str(), 0755);
        const int filler = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string page(4096, 'x');
        while (::write(filler, page.data(), page.size()) > 0) {
        }
        RecordsLock lock(dir.path());
        say(lock.TryLock() ? "held" : lock.Refusal().English());
    }
    ::close(answer[1]);
    std::string words;
    char buffer[512];
    for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;)
        words.append(buffer, std::size_t(n));
    ::close(answer[0]);
    ::waitpid(child, nullptr, 0);
    if (words.rfind("no ", 0) == 0) GTEST_SKIP() << "mounting is not allowed here: " << words;
    EXPECT_EQ(words.rfind("Cannot write the lock file " + RecordsLockPath(dir.path()) +
                              ": No space left on device.",
                          0),
              0u)
        << words;
}

} // namespace
} // namespace dorobera
