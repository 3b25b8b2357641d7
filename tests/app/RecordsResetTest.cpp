/*
 * Drives `FormKeyDown` with a set of records, a cue recorder and scripted dialogs. Enter plays a
 * cue and then asks a question, and only a yes clears the high score, play count and best combo.
 * The other keys tried leave cues, questions and high score untouched.
 */
#include "app/RecordsReset.h"
#include "support/FakeHost.h"

#include <gtest/gtest.h>

namespace dorobera {
namespace {

using test::Cue;
using test::CueRecorder;
using test::FakeDialogs;

// The values are all different and none is zero, so a field cleared or overwritten by mistake
// shows up.
tmy Records() {
    tmy my;
    my.HiScore = 900;
    my.PlayCount = 31;
    my.MaxCombo = 17;
    my.MaxPierce = 6;
    my.SpareInt2 = 5;
    my.Score = 120;
    return my;
}

const char kQuestion[] = "初期化しますがよろしいですか？";

// The cue is recorded at the moment the question is asked, to prove its order.
class OrderedDialogs : public FakeDialogs {
  public:
    // Keeps a reference, so the recorder must be declared before the dialogs and outlive them.
    explicit OrderedDialogs(const CueRecorder& s) : sound(s) {}
    bool AskYesNo(const std::string& q) override {
        cuesWhenAsked = sound.cues.size();
        return FakeDialogs::AskYesNo(q);
    }
    const CueRecorder& sound;
    // One cue at the time of asking gives 1; asking before the cue, or not at all, leaves 0.
    std::size_t cuesWhenAsked = 0;
};

TEST(RecordsResetKey, EnterThenNoChangesNothing) {
    tmy my = Records();
    CueRecorder sound;
    OrderedDialogs dialogs(sound);
    dialogs.answer = false;

    FormKeyDown(kEnterKey, my, sound, dialogs);

    EXPECT_EQ(sound.cues, (std::vector<Cue>{kResetKeyCue}));
    EXPECT_EQ(dialogs.cuesWhenAsked, 1u);
    EXPECT_EQ(dialogs.questions, (std::vector<std::string>{kQuestion}));
    EXPECT_EQ(my.HiScore, 900);
    EXPECT_EQ(my.PlayCount, 31);
    EXPECT_EQ(my.MaxCombo, 17);
}

TEST(RecordsResetKey, EnterThenYesZeroesThreeRecordsAndKeepsPierce) {
    tmy my = Records();
    CueRecorder sound;
    OrderedDialogs dialogs(sound);
    dialogs.answer = true;

    FormKeyDown(kEnterKey, my, sound, dialogs);

    EXPECT_EQ(dialogs.cuesWhenAsked, 1u);
    EXPECT_EQ(my.HiScore, 0);
    EXPECT_EQ(my.PlayCount, 0);
    EXPECT_EQ(my.MaxCombo, 0);
    // The pierce record, the spare field and the current score must survive a yes.
    EXPECT_EQ(my.MaxPierce, 6);
    EXPECT_EQ(my.SpareInt2, 5);
    EXPECT_EQ(my.Score, 120);
}

TEST(RecordsResetKey, OtherKeysDoNothing) {
    for (int key : {0, 10, 12, 14, 27, 32, 82, 0x0D00, 0x100000D}) {
        SCOPED_TRACE(key);
        tmy my = Records();
        CueRecorder sound;
        FakeDialogs dialogs;
        // With yes ready as the answer, a question asked by mistake would go on to clear the high
        // score.
        dialogs.answer = true;
        FormKeyDown(key, my, sound, dialogs);
        EXPECT_TRUE(sound.cues.empty());
        EXPECT_TRUE(dialogs.questions.empty());
        EXPECT_EQ(my.HiScore, 900);
    }
}

} // namespace
} // namespace dorobera
