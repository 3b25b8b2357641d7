// The gamepads as the game reads them: SDL's virtual joysticks plugged in, pressed and
// pulled out, and what each read gives.

#include "app/GamePads.h"

#include "support/TempFolder.h"
#include "support/VirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace dorobera;
using Kind = PadEvent::Kind;

namespace {

// Each test gets its own temporary file for notices, so what the pads say can be read back as
// text. Pads held in a test's local variable are destroyed before TearDown closes the file they
// were given.
class GamePadsTest : public ::testing::Test {
  protected:
    void SetUp() override { notices_ = std::tmpfile(); }
    void TearDown() override { std::fclose(notices_); }

    // The default path names no file, for tests that don't depend on the player's own mappings.
    std::unique_ptr<GamePads> Start(const std::string& mappings = "/nonexistent/db.txt") {
        auto pads = GamePads::Start(mappings, notices_);
        EXPECT_NE(pads, nullptr);
        return pads;
    }
    std::string Notices() const {
        // Reading shares one position with the writing, so it must go back to the start first; the
        // rewind also flushes what was written.
        std::rewind(notices_);
        std::string text;
        // An int keeps EOF apart from a 0xff byte.
        for (int c; (c = std::fgetc(notices_)) != EOF;)
            text += char(c);
        return text;
    }

    std::FILE* notices_ = nullptr;
};

PadEvent Pressed(PadButton b) {
    return {Kind::Pressed, b};
}
PadEvent LetGo(PadButton b) {
    return {Kind::LetGo, b};
}

} // namespace

TEST_F(GamePadsTest, TheFirstPadToPressIsThePlayersUntilItIsPulledOut) {
    auto pads = Start();
    test::VirtualPad first, second;
    EXPECT_TRUE(pads->Read().empty()) << "plugging in presses nothing";
    EXPECT_TRUE(pads->AnyPad());

    // The pad declared second presses first, so being the player's follows from the press and not
    // from the order of plugging in.
    second.Set(PadButton::South, true);
    EXPECT_EQ(pads->Read(), std::vector{Pressed(PadButton::South)});
    first.Set(PadButton::Start, true);
    first.Set(PadButton::Start, false);
    EXPECT_TRUE(pads->Read().empty()) << "another pad than the player's was heard";

    // South is still held here, yet only East is expected: a read gives changes, not everything
    // that is down.
    second.Set(PadButton::East, true);
    EXPECT_EQ(pads->Read(), std::vector{Pressed(PadButton::East)});
    second.Unplug();
    EXPECT_EQ(pads->Read(), (std::vector{LetGo(PadButton::South), LetGo(PadButton::East),
                                         PadEvent{Kind::PlayerPadGone}}))
        << "what the pad held is let go of before it is gone";

    first.Set(PadButton::North, true);
    EXPECT_EQ(pads->Read(), std::vector{Pressed(PadButton::North)})
        << "the pad left becomes the player's as it presses";
    first.Unplug();
    EXPECT_EQ(pads->Read(), (std::vector{LetGo(PadButton::North), PadEvent{Kind::PlayerPadGone}}));
    EXPECT_FALSE(pads->AnyPad());
}

// A trigger is a button past its dead zone, and stays pressed until well back from it.
TEST_F(GamePadsTest, ATriggerIsPressedPastItsDeadZoneAndLetGoBelowIt) {
    auto pads = Start();
    test::VirtualPad pad;
    pads->Read();
    // The rows run in order on one pad, each starting from the state the last one left. Exactly
    // kTriggerLetGoAt still holds the trigger and one less lets it go; one more then gives
    // nothing, because a new press has to reach kTriggerPressedAt.
    const struct {
        int travel;
        std::vector<PadEvent> expected;
    } steps[] = {
        {kTriggerPressedAt - 1, {}},
        {kTriggerPressedAt, {Pressed(PadButton::RightTrigger)}},
        {32767, {}},
        {kTriggerLetGoAt, {}},
        {kTriggerLetGoAt - 1, {LetGo(PadButton::RightTrigger)}},
        {kTriggerLetGoAt + 1, {}},
        {0, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.travel);
        pad.Trigger(PadButton::RightTrigger, step.travel);
        EXPECT_EQ(pads->Read(), step.expected);
    }
}

TEST_F(GamePadsTest, APadSdlCannotMapPlaysOnItsFirstTwoButtonsAndSaysSo) {
    auto pads = Start();
    test::VirtualPad pad(false, "Odd stick");
    // Raw buttons count from 0: raw 1 reads as East and raw 0 as South.
    pad.SetRaw(1, true);
    EXPECT_EQ(pads->Read(), std::vector{Pressed(PadButton::East)});
    pad.SetRaw(0, true);
    pad.SetRaw(1, false);
    EXPECT_EQ(pads->Read(), (std::vector{Pressed(PadButton::South), LetGo(PadButton::East)}));
    const std::string notices = Notices();
    EXPECT_NE(notices.find("\"Odd stick\" has no known mapping"), std::string::npos) << notices;
    // Two reads and three button changes still give a single notice, and the missing default
    // mappings file adds none.
    EXPECT_EQ(std::count(notices.begin(), notices.end(), '\n'), 1) << "one line";
}

// The player's own mappings file reaches SDL, which maps a pad of that kind from then on.
TEST_F(GamePadsTest, ThePlayersMappingsFileReachesSdl) {
    test::TempFolder folder;
    const char* guid = "03000000fefe00000100000000000000";
    const std::string db = folder.path() + "/gamecontrollerdb.txt";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before Start reads it. SDL takes from a file only the lines for the platform it runs on,
    // hence the platform field.
    std::ofstream(db) << "# mine\n" << guid << ",Homemade pad,a:b1,b:b0,platform:Linux,\n";
    auto pads = Start(db);
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    // Stops the test here on null, which the std::string below could not be built from.
    ASSERT_NE(mapping, nullptr);
    // Only the name and the bindings are compared, leaving out the GUID and platform fields around
    // them.
    EXPECT_NE(std::string(mapping).find("Homemade pad,a:b1,b:b0"), std::string::npos) << mapping;
    SDL_free(mapping);
    EXPECT_EQ(Notices(), "");
}

// A mappings file that is no file, or no mappings, is passed over with a notice: the
// game starts all the same, and never waits on a pipe.
TEST_F(GamePadsTest, AMappingsFileThatCannotBeReadIsPassedOver) {
    test::TempFolder folder;
    const std::string fifo = folder.path() + "/fifo.txt";
    // Nothing ever opens the writing end, so a plain blocking open for reading would hang the
    // test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string garbage = folder.path() + "/garbage.txt";
    std::ofstream(garbage) << std::string(1000, '\xff');
    for (const std::string& path : {fifo, garbage}) {
        SCOPED_TRACE(path);
        std::rewind(notices_);
        auto pads = Start(path);
        EXPECT_NE(Notices().find("mappings"), std::string::npos) << Notices();
    }
}

TEST_F(GamePadsTest, RumbleShakesThePlayersPadOnly) {
    auto pads = Start();
    test::VirtualPad player, other;
    pads->Rumble(PadPulse::Short);
    EXPECT_EQ(player.rumbles + other.rumbles, 0) << "no player yet";
    pads->Read();
    player.Set(PadButton::South, true);
    // The press has to be read before the pulses: until then no pad is the player's.
    pads->Read();
    pads->Rumble(PadPulse::Short);
    pads->Rumble(PadPulse::Long);
    // One short and one long pulse count as two.
    EXPECT_EQ(player.rumbles, 2);
    EXPECT_EQ(other.rumbles, 0);
}
