// Where the keys go as a player meets them: a press on START that never became a click,
// the title's keys once a watched replay has come to its end, and a key held down.

#include "GameOnScreen.h"

#include "replay/ReplayFile.h"

namespace e2e {
namespace {

using dorobera::Replay;

// A mouse press on START dragged off it before the release is no click, yet START took
// the focus as the button went down: Enter presses START, never the records reset.
TEST_F(GameOnScreen, StartPressedButNotClickedStillHoldsTheKeys) {
    WriteSave({120, 3, 2, 1});
    ASSERT_TRUE(Launch()) << "no game window";
    PointAt(kStartButton);
    PressButton(1);
    std::this_thread::sleep_for(200ms);
    PointAt(kFieldSpot);
    ReleaseButton(1);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(Caption().rfind(kStartCaption, 0), 0u) << "the press started a round";
    ClickButton(1); // on the field
    TapKey("Return");
    EXPECT_TRUE(WaitUntil([&] { return Caption().rfind("FLM:", 0) == 0; }, 5s))
        << "Enter did not press START: " << Caption();
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(OpenBox()) << "Enter reached the records reset";
    if (OpenBox()) TapKey("Escape");
    ASSERT_TRUE(CloseAndWaitForExit());
    EXPECT_EQ(SavedLines()[522], "4") << "one round began";
}

// A kept round of a few dozen game-timer events, watched in about two seconds; it counts
// one second, so the caption turns from the file's name to the frame rate.
std::string ShortReplay() {
    Replay r;
    r.start.frameCount = 601;
    r.events.assign(40, dorobera::kTimerEvent | dorobera::kTimerTickBit);
    r.events[20] |= dorobera::kTimerSecondBit;
    return dorobera::FormatReplay(r);
}

// R shows the best round; while it runs no key reaches the records reset, and once it
// has come to its end Enter asks again and R shows it again.
TEST_F(GameOnScreen, TitleKeysWorkAgainOnceAWatchedReplayHasEnded) {
    WriteSave({300, 8, 4, 2});
    WriteBytes(game_.Folder() / "dat" / "best.rep", ShortReplay());
    ASSERT_TRUE(Launch()) << "no game window";
    // A replay just shown: its file's name in the caption, until its first tick a moment
    // later puts its first frame rate there, which stays for a second.
    const auto ReplayShown = [&] {
        const std::string caption = Caption();
        return caption == "Replay: best.rep" || caption == "Replay: FLM:1";
    };
    PointAt(kFieldSpot);
    TapKey("r");
    ASSERT_TRUE(WaitUntil(ReplayShown, 5s)) << Caption();
    TapKey("Return");
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(OpenBox()) << "Enter asked while the replay runs";
    if (OpenBox()) TapKey("Escape");

    // Its events run out within a few seconds; the last screen stays.
    ASSERT_TRUE(WaitUntil([&] { return Caption().rfind("Replay: FLM:", 0) == 0; }, 5s))
        << Caption();
    std::this_thread::sleep_for(2500ms);
    PointAt(kFieldSpot);
    TapKey("Return");
    ASSERT_TRUE(WaitForBox()) << "Enter asked nothing after the replay ended";
    TapKey("Escape");
    ASSERT_TRUE(WaitForBoxGone());
    PointAt(kFieldSpot);
    TapKey("r");
    EXPECT_TRUE(WaitUntil(ReplayShown, 5s)) << "R did not show it again: " << Caption();
    ASSERT_TRUE(CloseAndWaitForExit());
    EXPECT_EQ(FirstDifference(SavedLines(), saveLines_), "") << "a record changed";
}

// Enter held down on the title asks once: the question answered while the key is still
// held (here by closing the box), its repeats ask nothing more.
TEST_F(GameOnScreen, AHeldEnterAsksOnceWhenTheQuestionIsAnsweredBeforeItIsLetGo) {
    WriteSave({120, 3, 2, 1});
    ASSERT_TRUE(Launch()) << "no game window";
    KeyboardRepeats();
    PointAt(QPoint(5, 325)); // the keys go where the pointer is, clear of the box
    HoldKey("Return");
    std::optional<WindowId> box;
    ASSERT_TRUE(WaitUntil([&] { return (box = OpenBox()).has_value(); }, 5s))
        << "the held Enter asked nothing";
    std::this_thread::sleep_for(800ms); // past the keyboard's repeat delay
    ASSERT_TRUE(SendCloseRequest(*box));
    EXPECT_TRUE(WaitForBoxGone());
    std::this_thread::sleep_for(1500ms);
    const bool askedAgain = OpenBox().has_value();
    LetGoOfKey("Return");
    EXPECT_FALSE(askedAgain) << "the held Enter asked again";
    while (const std::optional<WindowId> extra = OpenBox()) {
        ASSERT_TRUE(SendCloseRequest(*extra));
        ASSERT_TRUE(WaitUntil([&] { return OpenBox() != extra; }, 5s));
    }
    // Let go of and pressed again, it asks again.
    TapKey("Return");
    EXPECT_TRUE(WaitUntil([&] { return OpenBox().has_value(); }, 5s)) << "Enter asked nothing";
    if (const std::optional<WindowId> again = OpenBox()) SendCloseRequest(*again);
    ASSERT_TRUE(WaitForBoxGone());
    ASSERT_TRUE(CloseAndWaitForExit());
    EXPECT_EQ(FirstDifference(SavedLines(), saveLines_), "") << "a record changed";
}

} // namespace
} // namespace e2e
