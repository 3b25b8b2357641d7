// The [controls] section of the settings file and the table in effect: inputs as the
// file names them, lists as QSettings reads and writes them, a line the game cannot use
// passed by with a word and kept, a player's bindings in place of the defaults, and a play
// key that stays a play key whatever the file or a rebinding says.

#include "app/Controls.h"
#include "app/Settings.h"

#include "support/TempFolder.h"

#include <QSettings>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace dorobera;

namespace {

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

// Every state the game can be in, as far as keys go.
std::vector<KeySituation> AllSituations() {
    std::vector<KeySituation> all;
    for (int bits = 0; bits < 8; ++bits)
        all.push_back({.roundRunning = bool(bits & 1),
                       .replayRunning = bool(bits & 2),
                       .startHoldsKeys = bool(bits & 4)});
    return all;
}

QStringList Strings(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items)
        list << QString::fromStdString(item);
    return list;
}

// A settings file of its own for each case, what the game said while reading it, and the
// controls taken from it.
class ControlsFile : public testing::Test {
  protected:
    ControlsFile() : said_(std::tmpfile()) {}
    ~ControlsFile() override { std::fclose(said_); }

    std::string Path(const std::string& name = "dorobera.ini") const { return folder_ / name; }
    SettingsFile& Open(const std::string& bytes, const std::string& name = "dorobera.ini") {
        test::WriteBytes(Path(name), bytes);
        file_ = std::make_unique<SettingsFile>(Path(name), said_);
        controls_.KeepIn(*file_);
        return *file_;
    }
    std::string Said() const {
        std::fflush(said_);
        std::rewind(said_);
        std::string text;
        for (int c; (c = std::fgetc(said_)) != EOF;)
            text += char(c);
        std::fseek(said_, 0, SEEK_END); // what is said next goes after it
        return text;
    }
    const KeyBinding& Row(const char* name) const { return *BindingNamed(controls_.Table(), name); }
    QStringList ReadByQSettings(const std::string& key, const std::string& name = "dorobera.ini") {
        const QSettings settings(QString::fromStdString(Path(name)), QSettings::IniFormat);
        return settings.value(QString::fromStdString("controls/" + key)).toStringList();
    }

    test::TempFolder folder_;
    std::FILE* said_;
    std::unique_ptr<SettingsFile> file_;
    Controls controls_;
};

} // namespace

TEST(ControlInputs, ItemsAsTheFileNamesThem) {
    const struct {
        const char* item;
        std::optional<ControlInput> input;
        const char* written; // as the game writes it back
    } cases[] = {
        {"Space", KeyChord{Qt::Key_Space}, "Space"},
        {"space", KeyChord{Qt::Key_Space}, "Space"},
        {"X", KeyChord{Qt::Key_X}, "X"},
        {"Up", KeyChord{Qt::Key_Up}, "Up"},
        {"Ctrl++", KeyChord{Qt::Key_Plus, kCtrl}, "Ctrl++"},
        {"Ctrl+=", KeyChord{Qt::Key_Equal, kCtrl}, "Ctrl+="},
        {"Alt+Return", KeyChord{Qt::Key_Return, kAlt}, "Alt+Return"},
        {"Enter", KeyChord{Qt::Key_Enter}, "Enter"},
        {",", KeyChord{Qt::Key_Comma}, ","},
        {"Num+5", KeyChord{Qt::Key_5}, "5"}, // the keypad's mark is no key held
        {"pad:a", PadButton::South, "pad:a"},
        {"pad:righttrigger", PadButton::RightTrigger, "pad:righttrigger"},
        {"pad:start", PadButton::Start, "pad:start"},
        // What the game does not know.
        {"Spacebar", std::nullopt, nullptr},
        {"Ctrl+Foo", std::nullopt, nullptr},
        {"Z, X", std::nullopt, nullptr}, // two chords in one item
        {"", std::nullopt, nullptr},
        {"pad:z", std::nullopt, nullptr},
        {"pad:", std::nullopt, nullptr},
        {"pad:A", std::nullopt, nullptr}, // SDL's names are lower case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const std::optional<ControlInput> input = ControlInputOf(c.item);
        EXPECT_EQ(input, c.input);
        if (input && c.written) {
            EXPECT_EQ(ControlItemOf(*input), c.written);
        }
    }
}

// QSettings reads what the game writes as the same list, and the game reads what
// QSettings writes so: items that hold a comma, an equals sign, a leading '@' or blanks
// are quoted or escaped, and the empty list is QSettings' own word for it.
TEST_F(ControlsFile, ListsReadAndWrittenAsQSettingsReadsAndWritesThem) {
    const std::vector<std::vector<std::string>> lists = {
        {"Space"}, {"X", "Up"}, {"Ctrl+=", "pad:start"}, {","},   {"Ctrl+,", "Z"},
        {},        {"@at"},     {" lead", "trail "},     {"a;b"}, {"q\"uote", "back\\slash"},
    };
    int i = 0;
    for (const std::vector<std::string>& items : lists) {
        SCOPED_TRACE(Strings(items).join(" | ").toStdString());
        const std::string ours = "ours" + std::to_string(i) + ".ini";
        test::WriteBytes(Path(ours), "[controls]\ncharge=" + ListText(items) + "\n");
        EXPECT_EQ(ReadByQSettings("charge", ours), Strings(items)) << test::ReadBytes(Path(ours));

        const std::string theirs = "theirs" + std::to_string(i++) + ".ini";
        {
            QSettings settings(QString::fromStdString(Path(theirs)), QSettings::IniFormat);
            settings.setValue("controls/charge", Strings(items));
        }
        const std::optional<SettingsText> text = ParseSettings(test::ReadBytes(Path(theirs)));
        ASSERT_TRUE(text.has_value());
        ASSERT_EQ(text->controls.size(), 1u) << test::ReadBytes(Path(theirs));
        EXPECT_EQ(ListItems(text->controls[0].value), items) << test::ReadBytes(Path(theirs));
    }
    EXPECT_EQ(ListItems("Z ; a comment, Q"), (std::vector<std::string>{"Z"}));
    EXPECT_EQ(ListItems("\"Z, Q\""), (std::vector<std::string>{"Z, Q"}));
}

// [controls] is the game's own section: its lines come back as they were written, beside
// the settings and the sections of a later version, through any write.
TEST_F(ControlsFile, TheSectionSurvivesAWriteAsItStands) {
    SettingsFile& file = Open("[General]\nzoom=2\nlater=kept\n\n[Keys]\nold=1\n\n"
                              "[Controls]\n; mine\ncharge = Space ; one hand\njump=pad:a\n"
                              "gas=Q\ngas=X, Up\nno key here\n");
    EXPECT_EQ(file.ControlLines(),
              (std::vector<ControlLine>{
                  {"charge", "Space ; one hand"}, {"jump", "pad:a"}, {"gas", "X, Up"}}));
    ASSERT_TRUE(file.Save({.zoom = 3}));
    const std::string now = test::ReadBytes(Path());
    EXPECT_EQ(now, "[General]\nzoom=3\nfullscreen=false\nmute=false\nrumble=true\nlater=kept\n\n"
                   "[controls]\ncharge=Space ; one hand\njump=pad:a\ngas=X, Up\n\n"
                   "[Keys]\nold=1\n")
        << now;
    EXPECT_EQ(ReadByQSettings("charge"), QStringList{"Space"});
    EXPECT_EQ(ReadByQSettings("gas"), (QStringList{"X", "Up"}));
    const QSettings settings(QString::fromStdString(Path()), QSettings::IniFormat);
    EXPECT_EQ(settings.value("Keys/old").toString(), "1");
}

// A value replaces the action's defaults, its keys and pad buttons both; the rest of the
// table is the default one.
TEST_F(ControlsFile, AnActionsLineReplacesItsDefaults) {
    Open("[controls]\ncharge=Space\ngas=pad:righttrigger, Ctrl+G\nstart=pad:start\nmute=\n");
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(Row("charge").keys, (std::vector<KeyChord>{{Qt::Key_Space}}));
    EXPECT_TRUE(Row("charge").pads.empty());
    EXPECT_EQ(Row("gas").keys, (std::vector<KeyChord>{{Qt::Key_G, kCtrl}}));
    EXPECT_EQ(Row("gas").pads, std::vector<PadButton>{PadButton::RightTrigger});
    EXPECT_TRUE(Row("start").keys.empty());
    EXPECT_EQ(Row("start").pads, std::vector<PadButton>{PadButton::Start});
    EXPECT_TRUE(Row("mute").keys.empty()) << "a blank value binds nothing";
    for (const char* name : {"pause", "zoom-in", "full-screen", "reset", "hall-of-fame"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Row(name).keys, BindingNamed(DefaultKeyBindings(), name)->keys);
        EXPECT_EQ(Row(name).pads, BindingNamed(DefaultKeyBindings(), name)->pads);
    }
    const KeySituation round{.roundRunning = true, .startHoldsKeys = true};
    EXPECT_EQ(BindingFor(controls_.Table(), Qt::Key_Space, {}, round), &Row("charge"));
    EXPECT_EQ(BindingFor(controls_.Table(), Qt::Key_Z, {}, round), nullptr);
    EXPECT_EQ(PadBindingFor(controls_.Table(), PadButton::South, round), nullptr);
    EXPECT_EQ(PadBindingFor(controls_.Table(), PadButton::RightTrigger, round), &Row("gas"));
}

// A line the game cannot use is passed by with one line on the errors, the action keeps
// its defaults, and the line stays in the file for a version that knows it.
TEST_F(ControlsFile, ALineThatDoesNotParseIsToldAndLeft) {
    const struct {
        const char* line;
        const char* action;
        const char* told; // a word of what is said
    } cases[] = {
        {"charge=Spacebar", "charge", "\"Spacebar\", which is no key"},
        {"charge=Space, Ctrl+Foo", "charge", "\"Ctrl+Foo\""},
        {"gas=pad:paddle1", "gas", "\"pad:paddle1\""},
        {"jump=Space", nullptr, "jump is no action of the game"},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string name = "case" + std::to_string(i++) + ".ini";
        const std::size_t before = Said().size();
        SettingsFile& file = Open(std::string("[controls]\n") + c.line + "\n", name);
        const std::string told = Said().substr(before);
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        EXPECT_NE(told.find(Path(name)), std::string::npos) << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
        EXPECT_EQ(told.rfind("dorobera: ", 0), 0u) << told;
        if (c.action) {
            EXPECT_EQ(Row(c.action).keys, BindingNamed(DefaultKeyBindings(), c.action)->keys);
            EXPECT_EQ(Row(c.action).pads, BindingNamed(DefaultKeyBindings(), c.action)->pads);
        }
        ASSERT_TRUE(file.Save({.zoom = 2, .mute = true}));
        EXPECT_NE(test::ReadBytes(Path(name)).find(std::string("\n") + c.line + "\n"),
                  std::string::npos)
            << test::ReadBytes(Path(name));
    }
}

// Whatever a file binds, a chord or a button of a play row answers that row alone, in
// every state of the game: never the reset question, never START.
TEST_F(ControlsFile, APlayKeyNeverReachesAnotherRow) {
    const struct {
        const char* file;
        ControlInput input;
        const char* play;
    } cases[] = {
        {"charge=Return", KeyChord{Qt::Key_Return}, "charge"},
        {"gas=Space", KeyChord{Qt::Key_Space}, "gas"},
        {"reset=Z", KeyChord{Qt::Key_Z}, "charge"},
        {"start=X, Return", KeyChord{Qt::Key_X}, "gas"},
        {"charge=Alt+Return", KeyChord{Qt::Key_Return, kAlt}, "charge"},
        {"charge=pad:start", PadButton::Start, "charge"},
        {"hall-of-fame=pad:a", PadButton::South, "charge"},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Open(std::string("[controls]\n") + c.file + "\n", "case" + std::to_string(i++) + ".ini");
        for (const KeySituation s : AllSituations()) {
            const KeyBinding* row = nullptr;
            if (const KeyChord* chord = std::get_if<KeyChord>(&c.input))
                row = BindingFor(controls_.Table(), chord->key, chord->modifiers, s);
            else
                row = PadBindingFor(controls_.Table(), std::get<PadButton>(c.input), s);
            if (row) {
                EXPECT_STREQ(row->name, c.play) << s.roundRunning << s.startHoldsKeys;
            }
        }
    }
    // A play row's chord taken away from the others leaves them their other keys.
    Open("[controls]\ncharge=Space\n", "space.ini");
    EXPECT_EQ(Row("start").keys, (std::vector<KeyChord>{{Qt::Key_Return}, {Qt::Key_Enter}}));
}

// Changes made while the game runs: in effect at once and written to the file right away,
// an input another action has refused with that action named, and the defaults again.
TEST_F(ControlsFile, RebindingTakesEffectAndIsWritten) {
    Open("[General]\nmute=true\n\n[controls]\njump=pad:x\nhall-of-fame=Q\n");
    const KeySituation title{};
    // Z is charge's, and charge answers wherever the reset would.
    EXPECT_EQ(controls_.Bind("reset", KeyChord{Qt::Key_Z}), &Row("charge"));
    EXPECT_EQ(controls_.Bind("charge", KeyChord{Qt::Key_Return}), &Row("reset"));
    EXPECT_EQ(controls_.Bind("mute", PadButton::South), &Row("charge"));
    EXPECT_EQ(ReadByQSettings("reset"), QStringList{}) << "a refusal was written";
    // Enter on the title asks for the reset, later presses START: the two never meet.
    EXPECT_EQ(controls_.Bind("start", KeyChord{Qt::Key_R, kCtrl}), nullptr);
    EXPECT_EQ(controls_.HolderOf("pause", PadButton::Start), nullptr) << "START's and the pause's";

    // Space is START's once START holds the keys, where charge works too: taken from START
    // first, it can be charge's in Z's place.
    EXPECT_EQ(controls_.Bind("charge", KeyChord{Qt::Key_Space}, {KeyChord{Qt::Key_Z}}),
              &Row("start"));
    controls_.Unbind("start", KeyChord{Qt::Key_Space});
    EXPECT_EQ(controls_.Bind("charge", KeyChord{Qt::Key_Space}, {KeyChord{Qt::Key_Z}}), nullptr);
    EXPECT_EQ(controls_.Bind("start", KeyChord{Qt::Key_Space}), &Row("charge"));
    EXPECT_EQ(BindingFor(controls_.Table(), Qt::Key_Space, {}, title), &Row("charge"));
    EXPECT_EQ(BindingFor(controls_.Table(), Qt::Key_Z, {}, title), nullptr);
    EXPECT_EQ(ReadByQSettings("charge"), (QStringList{"Space", "Down", "pad:a"}));
    EXPECT_TRUE(controls_.Kept());

    controls_.Unbind("charge", KeyChord{Qt::Key_Down});
    EXPECT_EQ(ReadByQSettings("charge"), (QStringList{"Space", "pad:a"}));
    // The file's Q stood in place of H and Back / Select both.
    EXPECT_EQ(controls_.Bind("hall-of-fame", KeyChord{Qt::Key_H}), nullptr);
    EXPECT_EQ(ReadByQSettings("hall-of-fame"), (QStringList{"Q", "H"}));
    controls_.Unbind("hall-of-fame", KeyChord{Qt::Key_Q});
    EXPECT_EQ(controls_.Bind("hall-of-fame", PadButton::Back), nullptr);
    EXPECT_EQ(ReadByQSettings("hall-of-fame"), QStringList{}) << "the defaults need no line";
    EXPECT_NE(test::ReadBytes(Path()).find("jump=pad:x\n"), std::string::npos);

    controls_.ResetAll();
    for (std::size_t i = 0; i < DefaultKeyBindings().size(); ++i) {
        EXPECT_EQ(controls_.Table()[i].keys, DefaultKeyBindings()[i].keys);
        EXPECT_EQ(controls_.Table()[i].pads, DefaultKeyBindings()[i].pads);
    }
    EXPECT_EQ(test::ReadBytes(Path()),
              "[General]\nfullscreen=false\nmute=true\nrumble=true\n\n[controls]\njump=pad:x\n");
}

// Before the controls are kept in a file, and with a file the game refused, changes hold
// for the run and nothing is written.
TEST_F(ControlsFile, WithoutAFileChangesHoldForTheRun) {
    EXPECT_EQ(controls_.Bind("charge", KeyChord{Qt::Key_Q}), nullptr);
    EXPECT_EQ(BindingFor(controls_.Table(), Qt::Key_Q, {}, {}), &Row("charge"));
    EXPECT_FALSE(controls_.Kept());
    std::filesystem::create_directory(Path());
    SettingsFile refused(Path(), nullptr);
    controls_.KeepIn(refused);
    EXPECT_EQ(controls_.Bind("gas", KeyChord{Qt::Key_G}), nullptr);
    EXPECT_EQ(BindingFor(controls_.Table(), Qt::Key_G, {}, {}), &Row("gas"));
    EXPECT_FALSE(controls_.Kept());
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
}
