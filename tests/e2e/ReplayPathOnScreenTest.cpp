// A replay whose name is not UTF-8, as a file manager passes it, opened in the window.

#include "GameOnScreen.h"

#include "replay/ReplayFile.h"

namespace e2e {
namespace {

// A round of a few dozen game-timer events: once it plays, the caption shows its frame
// rate.
std::string ShortRound() {
    dorobera::Replay r;
    r.start.frameCount = 601;
    r.events.assign(40, dorobera::kTimerEvent | dorobera::kTimerTickBit);
    r.events[20] |= dorobera::kTimerSecondBit;
    return dorobera::FormatReplay(r);
}

// The name holds a Latin-1 é and a broken UTF-8 sequence beside a space; the file is
// found by its bytes and played, with --replay or alone, under a plain C locale as under
// a UTF-8 one. A file that cannot be read would bring an error box instead of the window.
TEST_F(GameOnScreen, AReplayWhoseNameIsNotUtf8IsShownAndPlayed) {
    const fs::path odd = game_.Folder() / "caf\xE9 \xC3\x28.rep";
    WriteBytes(odd, ShortRound());
    const struct {
        const char* locale;
        std::vector<std::string> args;
    } runs[] = {
        {"LC_ALL=C", {"--replay", odd.string()}},
        {"LC_ALL=C", {odd.string()}},
        {"LC_ALL=C.UTF-8", {"--replay", odd.string()}},
        {"LC_ALL=C.UTF-8", {odd.string()}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(run.locale) + " " + run.args.front());
        ASSERT_TRUE(Launch({run.locale}, run.args)) << "no game window";
        EXPECT_TRUE(WaitUntil([&] { return Caption().rfind("Replay: FLM:", 0) == 0; }, 5s))
            << "the replay does not play: " << Caption();
        EXPECT_FALSE(OpenBox()) << "an error box";
        ASSERT_TRUE(CloseAndWaitForExit());
        EXPECT_EQ(game_.Process().ExitCode(), 0);
    }
}

} // namespace
} // namespace e2e
