#pragma once
// What the tests of the real window share: a program folder of their own, and waiting
// on the real event loop.

#include <QElapsedTimer>
#include <QTest>

#include <filesystem>
#include <string>

namespace dorobera::test {

// Copies the built pictures and sounds (cg/, dat/ with its save file) into `root`, so
// the test's window reads and writes a folder of its own.
inline void CopyProgramFiles(const std::filesystem::path& build, const std::string& root) {
    namespace fs = std::filesystem;
    fs::copy(build / "cg", fs::path(root) / "cg", fs::copy_options::recursive);
    fs::copy(build / "dat", fs::path(root) / "dat", fs::copy_options::recursive);
}

// Lets the event loop run until `pred` holds or `ms` have passed; the last answer.
template <typename Pred> bool RunEventsUntil(Pred pred, int ms) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms)
        QTest::qWait(10);
    return pred();
}

} // namespace dorobera::test
