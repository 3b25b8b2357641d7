// The bindings table: names a settings file can rely on, a table that never gives one
// key two meanings at once, the rule that decides between chords, and the keys as the
// player reads them.

#include "app/Bindings.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dorobera;

namespace {

// Every state the game can be in, as far as keys go: a replay that runs is shown.
std::vector<KeySituation> AllSituations() {
    std::vector<KeySituation> all;
    for (int bits = 0; bits < 16; ++bits)
        if (!(bits & 2) || (bits & 8))
            all.push_back({.roundRunning = bool(bits & 1),
                           .replayRunning = bool(bits & 2),
                           .startHoldsKeys = bool(bits & 4),
                           .replayShown = bool(bits & 8)});
    return all;
}

} // namespace

// A settings file binds keys by these names: renaming one loses a player's bindings. (The
// hall's is "hall-of-fame": a bare "hall" is the name of its folder among the records.)
TEST(Bindings, EveryActionHasOneRowUnderAStableName) {
    const struct {
        const char* name;
        KeyAction action;
    } names[] = {{"charge", KeyAction::Charge},
                 {"gas", KeyAction::Gas},
                 {"pause", KeyAction::Pause},
                 {"mute", KeyAction::Mute},
                 {"zoom-in", KeyAction::ZoomIn},
                 {"zoom-out", KeyAction::ZoomOut},
                 {"full-screen", KeyAction::FullScreen},
                 {"hall-of-fame", KeyAction::Hall},
                 {"controls", KeyAction::Controls},
                 {"reset", KeyAction::Reset},
                 {"watch-best", KeyAction::WatchBest},
                 {"daily", KeyAction::Daily},
                 {"replay-pause", KeyAction::ReplayPause},
                 {"replay-step", KeyAction::ReplayStep},
                 {"replay-slower", KeyAction::ReplaySlower},
                 {"replay-faster", KeyAction::ReplayFaster},
                 {"replay-back", KeyAction::ReplayBack},
                 {"replay-forward", KeyAction::ReplayForward},
                 {"replay-start", KeyAction::ReplayToStart},
                 {"replay-end", KeyAction::ReplayToEnd},
                 {"start", KeyAction::PressStart}};
    const std::vector<KeyBinding>& table = DefaultKeyBindings();
    EXPECT_EQ(table.size(), std::size(names));
    for (const auto& n : names) {
        const KeyBinding* row = BindingNamed(table, n.name);
        ASSERT_NE(row, nullptr) << n.name;
        EXPECT_EQ(row->action, n.action) << n.name;
        EXPECT_FALSE(row->keys.empty()) << n.name;
    }
    EXPECT_EQ(BindingNamed(table, "Charge"), nullptr);
    EXPECT_EQ(BindingNamed(table, ""), nullptr);
}

// Two rows may share a chord (Enter asks for the reset on the title and presses START
// later) only when no state of the game lets both answer it, or when the first is a
// replay's own key, which comes first while a replay is shown (Space pauses it).
TEST(Bindings, NoChordMeansTwoThingsAtOnce) {
    const std::vector<KeyBinding>& table = DefaultKeyBindings();
    for (const KeySituation s : AllSituations())
        for (std::size_t a = 0; a < table.size(); ++a)
            for (std::size_t b = a + 1; b < table.size(); ++b)
                for (const KeyChord& ca : table[a].keys)
                    for (const KeyChord& cb : table[b].keys)
                        if (ca.key == cb.key && ca.modifiers == cb.modifiers &&
                            table[a].when != KeyWhen::ReplayShown) {
                            EXPECT_FALSE(Holds(table[a].when, s) && Holds(table[b].when, s))
                                << table[a].name << " and " << table[b].name << " share "
                                << KeyText(ca).toStdString() << " in round " << s.roundRunning
                                << " replay " << s.replayRunning << " start " << s.startHoldsKeys;
                        }
}

// The chords that need the most modifiers decide; when their row does not work then, the
// key does nothing rather than fall to a plainer row.
TEST(Bindings, TheChordThatNeedsMostModifiersDecides) {
    const std::vector<KeyBinding> table = {
        {KeyAction::Reset, "plain", {{Qt::Key_Return}}, KeyWhen::Always, {}, ""},
        {KeyAction::FullScreen,
         "ctrl",
         {{Qt::Key_Return, Qt::ControlModifier}},
         KeyWhen::DuringRound,
         {},
         ""},
        {KeyAction::Mute,
         "ctrl-alt",
         {{Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier}},
         KeyWhen::Always,
         {},
         ""},
    };
    const KeySituation round{.roundRunning = true};
    const KeySituation title{};
    const struct {
        Qt::KeyboardModifiers mods;
        KeySituation situation;
        const char* expected; // nullptr: nothing answers
    } cases[] = {
        {Qt::NoModifier, title, "plain"},
        {Qt::ShiftModifier, title, "plain"},
        {Qt::AltModifier, round, "plain"},
        {Qt::ControlModifier, round, "ctrl"},
        {Qt::ControlModifier | Qt::ShiftModifier, round, "ctrl"},
        {Qt::ControlModifier, title, nullptr},
        {Qt::ControlModifier | Qt::AltModifier, title, "ctrl-alt"},
        {Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier, round, "ctrl-alt"},
    };
    for (const auto& c : cases) {
        const KeyBinding* row = BindingFor(table, Qt::Key_Return, c.mods, c.situation);
        EXPECT_STREQ(row ? row->name : nullptr, c.expected) << std::hex << c.mods.toInt();
    }
    EXPECT_EQ(BindingFor(table, Qt::Key_Enter, Qt::NoModifier, title), nullptr);
}

// A replay's keys act only while one is shown, at its end too, and Space there pauses
// it wherever the keyboard is; without a replay Space presses START as before, and the
// arrows and Home do nothing.
TEST(Bindings, TheReplaysKeysWinWhileOneIsShownAndAreNothingElsewhere) {
    const std::vector<KeyBinding>& table = DefaultKeyBindings();
    const KeySituation watching{.replayRunning = true, .startHoldsKeys = true, .replayShown = true};
    const KeySituation atItsEnd{.replayShown = true};
    const KeySituation title{.startHoldsKeys = true};
    const KeySituation round{.roundRunning = true, .startHoldsKeys = true};
    const struct {
        int key;
        KeySituation situation;
        const char* expected; // nullptr: nothing answers
    } cases[] = {
        {Qt::Key_Space, watching, "replay-pause"},
        {Qt::Key_Space, atItsEnd, "replay-pause"},
        {Qt::Key_Space, title, "start"},
        {Qt::Key_Space, round, "start"},
        {Qt::Key_Return, watching, "start"},
        {Qt::Key_Period, watching, "replay-step"},
        {Qt::Key_BracketLeft, watching, "replay-slower"},
        {Qt::Key_BracketRight, atItsEnd, "replay-faster"},
        {Qt::Key_Left, watching, "replay-back"},
        {Qt::Key_Right, watching, "replay-forward"},
        {Qt::Key_Home, atItsEnd, "replay-start"},
        {Qt::Key_End, watching, "replay-end"},
        {Qt::Key_Left, round, nullptr},
        {Qt::Key_Right, title, nullptr},
        {Qt::Key_Home, round, nullptr},
        {Qt::Key_End, title, nullptr},
        {Qt::Key_Period, round, nullptr},
        {Qt::Key_BracketRight, round, nullptr},
    };
    for (const auto& c : cases) {
        const KeyBinding* row = BindingFor(table, c.key, Qt::NoModifier, c.situation);
        EXPECT_STREQ(row ? row->name : nullptr, c.expected)
            << KeyText({Qt::Key(c.key)}).toStdString() << " replay shown "
            << c.situation.replayShown;
    }
    EXPECT_EQ(KeyText({Qt::Key_Home}), "Home");
    EXPECT_EQ(KeyText({Qt::Key_BracketLeft}), "[");
}

TEST(Bindings, WhenEachRowWorks) {
    const struct {
        KeyWhen when;
        KeySituation situation;
        bool holds;
    } cases[] = {
        {KeyWhen::Always, {.replayRunning = true}, true},
        {KeyWhen::FieldTakesMouse, {.roundRunning = true, .startHoldsKeys = true}, true},
        {KeyWhen::FieldTakesMouse, {.replayRunning = true}, false},
        {KeyWhen::DuringRound, {.roundRunning = true}, true},
        {KeyWhen::DuringRound, {.startHoldsKeys = true}, false},
        {KeyWhen::TitleOrRoundEnd, {.startHoldsKeys = true}, true},
        {KeyWhen::TitleOrRoundEnd, {.roundRunning = true, .startHoldsKeys = true}, false},
        {KeyWhen::TitleOrRoundEnd, {.replayRunning = true, .startHoldsKeys = true}, false},
        {KeyWhen::WindowHoldsKeys, {}, true},
        {KeyWhen::WindowHoldsKeys, {.startHoldsKeys = true}, false},
        {KeyWhen::WindowHoldsKeys, {.replayRunning = true}, false},
        {KeyWhen::StartHoldsKeys, {.replayRunning = true, .startHoldsKeys = true}, true},
        {KeyWhen::StartHoldsKeys, {}, false},
        {KeyWhen::ReplayShown, {.replayShown = true}, true},
        {KeyWhen::ReplayShown, {.roundRunning = true, .startHoldsKeys = true}, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Holds(cases[i].when, cases[i].situation), cases[i].holds) << "case " << i;
}

TEST(Bindings, KeysAsThePlayerReadsThem) {
    const struct {
        KeyChord chord;
        const char* text;
    } cases[] = {
        {{Qt::Key_Z}, "Z"},
        {{Qt::Key_Escape}, "Esc"},
        {{Qt::Key_Enter}, "Enter"},
        {{Qt::Key_Return, Qt::AltModifier}, "Alt+Enter"},
        {{Qt::Key_Plus, Qt::ControlModifier}, "Ctrl+Plus"},
        {{Qt::Key_Equal, Qt::ControlModifier}, "Ctrl+="},
        {{Qt::Key_F11}, "F11"},
        {{Qt::Key_1, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier},
         "Ctrl+Alt+Shift+1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyText(c.chord).toStdString(), c.text);
    // Return and the keypad's Enter are one key to the player, written once.
    EXPECT_EQ(KeysText(*BindingNamed(DefaultKeyBindings(), "full-screen")).toStdString(),
              "F11, Alt+Enter");
    EXPECT_EQ(KeysText(*BindingNamed(DefaultKeyBindings(), "start")).toStdString(), "Enter, Space");
}

// The keys section of --help: a row's keys in one column, its text beside them (when
// before what), wrapped under itself within 79 columns.
TEST(Bindings, HelpGivesEachRowItsKeysAndTextInColumns) {
    const std::vector<KeyBinding>& table = DefaultKeyBindings();
    const std::string help = KeysHelp(table).toStdString();
    std::vector<std::string> keys, texts;
    const std::size_t column = help.find("not during a replay: charge while held");
    ASSERT_NE(column, std::string::npos) << help;
    for (std::size_t at = 0, end; (end = help.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = help.substr(at, end - at);
        EXPECT_LE(line.size(), 79u) << line;
        ASSERT_GT(line.size(), column) << line;
        EXPECT_EQ(line[column - 1], ' ') << line;
        EXPECT_NE(line[column], ' ') << line;
        if (line[2] == ' ') { // the text of the row above, wrapped
            ASSERT_FALSE(texts.empty()) << help;
            EXPECT_EQ(line.find_first_not_of(' '), column) << line;
            texts.back() += ' ' + line.substr(column);
        } else {
            keys.push_back(line.substr(2, line.find("  ", 2) - 2));
            texts.push_back(line.substr(column));
        }
    }
    ASSERT_EQ(keys.size(), table.size()) << help;
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(keys[i], KeysText(table[i]).toStdString());
    EXPECT_EQ(texts[0], "not during a replay: charge while held, as the left button on the "
                        "field; drop when let go");
    EXPECT_EQ(texts[2], "during a round: pause the round, and resume it");
    EXPECT_EQ(texts[3], "mute every sound, or unmute");
}

// Japanese breaks between any two of its characters: a long text in it is wrapped within
// 79 columns, each of its characters two of them, and a comma or a full stop never
// begins a line.
TEST(Bindings, HelpWrapsWideTextByTheColumnsItTakes) {
    const std::string text = "ゲームを画面いっぱいに表示し、もう一度押すとウィンドウに戻ります。"
                             "フィールドで左ボタンを押し続けるのと同じく、押しているあいだ"
                             "ためて、離すと落とします";
    const std::vector<KeyBinding> table = {
        {KeyAction::Mute, "wide", {{Qt::Key_M}}, KeyWhen::Always, {}, text.c_str()}};
    const QString help = KeysHelp(table);
    const QStringList lines = help.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1) << help.toStdString();
    QString joined;
    for (const QString& line : lines) {
        qsizetype columns = 0;
        for (const QChar c : line)
            columns += c.unicode() >= 0x3000 ? 2 : 1;
        EXPECT_LE(columns, 79) << line.toStdString();
        ASSERT_TRUE(line.startsWith(QStringLiteral("  M  ")) ||
                    line.startsWith(QStringLiteral("     ")))
            << line.toStdString();
        const QString part = line.mid(5);
        EXPECT_FALSE(part.startsWith(QStringLiteral("、")) || part.startsWith(QStringLiteral("。")))
            << line.toStdString();
        joined += part;
    }
    EXPECT_EQ(joined.toStdString(), text);
}
