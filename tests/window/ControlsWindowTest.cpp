// The Controls window on the real widgets: C on the title opens it, a key pressed while it
// listens is taken (Tab and Space too, whatever button has the focus), a key of another
// action is refused with that action named, a pad button comes as a key does, Remove and
// Defaults, and every change in effect in the main window at once and in the settings file.

#include "window/ControlsWindow.h"
#include "app/Settings.h"
#include "window/MainWindow.h"

#include "support/FakeHost.h"
#include "support/TempFolder.h"
#include "support/WindowFixture.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>

using namespace dorobera;

namespace {

class ControlsWindowTest : public test::WindowFixture<test::ScriptedRandom> {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (HasFatalFailure()) return;
        settings = std::make_unique<SettingsFile>(SettingsAt(), nullptr);
        form = Open();
        form->KeepChoicesIn(*settings);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form->windowHandle(), Qt::Key_C);
        window = Probe(*form).controlsWindow();
        ASSERT_NE(window, nullptr) << "C opened no Controls window";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    std::string SettingsAt() const { return root + "/dorobera.ini"; }
    QStringList Written(const char* action) const {
        const QSettings file(QString::fromStdString(SettingsAt()), QSettings::IniFormat);
        return file.value(QStringLiteral("controls/") + action).toStringList();
    }

    // The action's row in the window, found by its name in the table.
    QTreeWidgetItem* ActionItem(const char* name) const {
        const std::span<const KeyBinding> table = DefaultKeyBindings();
        for (std::size_t i = 0; i < table.size(); ++i)
            if (std::string_view(table[i].name) == name)
                return window->Tree()->topLevelItem(int(i));
        return nullptr;
    }
    QString Shown(const char* name, int column) const { return ActionItem(name)->text(column); }
    void Pick(QTreeWidgetItem* item) const { window->Tree()->setCurrentItem(item); }
    // A key as the keyboard sends it: to the window the system gives it, not to a widget.
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) const {
        QTest::keyClick(window->windowHandle(), key, mods);
    }
    QString Status() const { return window->Status()->text(); }

    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<MainWindow> form;
    ControlsWindow* window = nullptr;
};

} // namespace

// Each action with its keys and pad buttons by the names the player reads.
TEST_F(ControlsWindowTest, ShowsEveryActionWithItsKeysAndPadButtons) {
    EXPECT_EQ(window->Tree()->topLevelItemCount(), int(DefaultKeyBindings().size()));
    EXPECT_EQ(Shown("charge", ControlsWindow::kAction),
              "charge while held, as the left button on the field; drop when let go");
    EXPECT_EQ(Shown("charge", ControlsWindow::kKeys), "Z, Down");
    EXPECT_EQ(Shown("charge", ControlsWindow::kPads), "A / Cross");
    EXPECT_EQ(Shown("gas", ControlsWindow::kPads), "B / Circle, Right trigger");
    EXPECT_EQ(Shown("reset", ControlsWindow::kKeys), "Enter, Enter (keypad)");
    EXPECT_EQ(ActionItem("gas")->childCount(), 4) << "one line an input, to pick";
}

// Replace on one of charge's keys, then a key: in effect in the main window at once, and
// written to the settings file.
TEST_F(ControlsWindowTest, AKeyPressedReplacesThePickedOne) {
    Pick(ActionItem("charge")->child(0)); // Z
    QTest::mouseClick(window->ReplaceButton(), Qt::LeftButton);
    ASSERT_TRUE(window->Listening());
    Press(Qt::Key_Q);
    EXPECT_FALSE(window->Listening());
    EXPECT_EQ(Shown("charge", ControlsWindow::kKeys), "Q, Down");
    EXPECT_TRUE(Status().contains("Q")) << Status().toStdString();
    EXPECT_FALSE(Status().contains("holds until")) << Status().toStdString();
    EXPECT_EQ(Written("charge"), (QStringList{"Q", "Down", "pad:a"}));

    window->close();
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    const Game& g = Probe(*form).game();
    ASSERT_FALSE(g.Stopped);
    QTest::keyPress(form->windowHandle(), Qt::Key_Z);
    QTest::qWait(300);
    EXPECT_EQ(g.ChargeState, kIdle) << "Z still charges";
    QTest::keyRelease(form->windowHandle(), Qt::Key_Z);
    QTest::keyPress(form->windowHandle(), Qt::Key_Q);
    EXPECT_TRUE(WaitFor([&] { return g.my.Charge >= 25; })) << "Q does not charge";
    QTest::keyRelease(form->windowHandle(), Qt::Key_Q);
}

// While the window listens, the keys that move the focus or press a button are the key
// being bound, whatever has the focus; with an action picked, Add puts the key after its
// others.
TEST_F(ControlsWindowTest, TabAndSpaceAreTakenAsKeysToo) {
    QPushButton* close = window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    Pick(ActionItem("mute"));
    QTest::mouseClick(window->AddButton(), Qt::LeftButton);
    close->setFocus(); // Space or Tab there would press it or move on
    Press(Qt::Key_Tab);
    EXPECT_EQ(Shown("mute", ControlsWindow::kKeys), "M, Tab");
    EXPECT_EQ(window->focusWidget(), close);

    // Space is START's once START holds the keys, where the reset never answers.
    Pick(ActionItem("reset"));
    QTest::mouseClick(window->AddButton(), Qt::LeftButton);
    close->setFocus();
    Press(Qt::Key_Space);
    EXPECT_TRUE(window->isVisible()) << "Space pressed the button that had the focus";
    EXPECT_EQ(Shown("reset", ControlsWindow::kKeys), "Enter, Enter (keypad), Space");

    Pick(ActionItem("mute"));
    QTest::mouseClick(window->AddButton(), Qt::LeftButton);
    Press(Qt::Key_Shift, Qt::ShiftModifier); // a modifier alone waits for its key
    EXPECT_TRUE(window->Listening());
    Press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Shown("mute", ControlsWindow::kKeys), "M, Tab, Ctrl+Shift+F");
    EXPECT_EQ(Written("mute"), (QStringList{"M", "Tab", "Ctrl+Shift+F"}));

    // Cancelled, the window listens no more and the next key binds nothing.
    QTest::mouseClick(window->AddButton(), Qt::LeftButton);
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == "Cancel") QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_FALSE(window->Listening());
    Press(Qt::Key_J);
    EXPECT_EQ(Shown("mute", ControlsWindow::kKeys), "M, Tab, Ctrl+Shift+F");
}

// A key another action has where both could answer is refused, the other action named in
// the window, and nothing changes.
TEST_F(ControlsWindowTest, AKeyOfAnotherActionIsRefusedWithItsName) {
    const struct {
        const char* action;
        Qt::Key key;
        const char* holder;
    } cases[] = {
        {"reset", Qt::Key_Z, "charge while held"}, // a play key never asks the reset
        {"charge", Qt::Key_Return, "ask whether to reset"},
        {"start", Qt::Key_X, "spend the round's gas"},
        {"mute", Qt::Key_H, "open the hall of fame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const QString before = Shown(c.action, ControlsWindow::kKeys);
        Pick(ActionItem(c.action));
        QTest::mouseClick(window->AddButton(), Qt::LeftButton);
        Press(c.key);
        EXPECT_TRUE(Status().contains("Refused")) << Status().toStdString();
        EXPECT_TRUE(Status().contains(c.holder)) << Status().toStdString();
        EXPECT_EQ(Shown(c.action, ControlsWindow::kKeys), before);
        EXPECT_TRUE(Written(c.action).isEmpty());
    }
    EXPECT_EQ(BindingFor(Probe(*form).controls().Table(), Qt::Key_Z, {}, {})->action,
              KeyAction::Charge);
}

// A pad button comes as a key does while the window listens, and is passed by otherwise.
TEST_F(ControlsWindowTest, APadButtonIsTakenWhileTheWindowListens) {
    window->TakePadButton(PadButton::West);
    EXPECT_FALSE(window->Listening());
    EXPECT_TRUE(Written("gas").isEmpty()) << "taken while not listening";

    Pick(ActionItem("gas"));
    QTest::mouseClick(window->AddButton(), Qt::LeftButton);
    window->TakePadButton(PadButton::West);
    EXPECT_EQ(Shown("gas", ControlsWindow::kPads), "B / Circle, Right trigger, X / Square");
    EXPECT_EQ(Written("gas"), (QStringList{"X", "Up", "pad:b", "pad:righttrigger", "pad:x"}));

    // Replace with the action picked: all its pad buttons, its keys left as they are.
    QTest::mouseClick(window->ReplaceButton(), Qt::LeftButton);
    window->TakePadButton(PadButton::DPadUp);
    EXPECT_EQ(Shown("gas", ControlsWindow::kPads), "D-pad up");
    EXPECT_EQ(Shown("gas", ControlsWindow::kKeys), "X, Up");
    const KeySituation round{.roundRunning = true, .startHoldsKeys = true};
    const KeyBinding* gas =
        PadBindingFor(Probe(*form).controls().Table(), PadButton::DPadUp, round);
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->action, KeyAction::Gas);
    EXPECT_EQ(PadBindingFor(Probe(*form).controls().Table(), PadButton::East, round), nullptr);

    Pick(ActionItem("reset"));
    QTest::mouseClick(window->AddButton(), Qt::LeftButton);
    window->TakePadButton(PadButton::South);
    EXPECT_TRUE(Status().contains("A / Cross")) << Status().toStdString();
    EXPECT_TRUE(Status().contains("charge while held")) << Status().toStdString();
    EXPECT_EQ(Shown("reset", ControlsWindow::kPads), "");
}

// Remove takes the picked input away; Defaults gives every action its own again, and the
// file keeps no line of the game's actions.
TEST_F(ControlsWindowTest, RemoveAndDefaults) {
    Pick(ActionItem("pause")->child(2)); // Esc
    QTest::mouseClick(window->RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(Shown("pause", ControlsWindow::kKeys), "P, Pause");
    EXPECT_EQ(Written("pause"), (QStringList{"P", "Pause", "pad:start"}));
    Pick(ActionItem("pause"));
    QTest::mouseClick(window->RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(Shown("pause", ControlsWindow::kKeys), "P, Pause") << "the action was removed";
    EXPECT_TRUE(Status().contains("Pick one")) << Status().toStdString();

    // Esc, no longer the pause's, is free for another action.
    Pick(ActionItem("mute"));
    QTest::mouseClick(window->AddButton(), Qt::LeftButton);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Shown("mute", ControlsWindow::kKeys), "M, Esc");
    EXPECT_TRUE(window->isVisible()) << "Esc closed the window while it listened";
    QTest::mouseClick(window->AddButton(), Qt::LeftButton);
    Press(Qt::Key_Home);
    EXPECT_EQ(Shown("mute", ControlsWindow::kKeys), "M, Esc, Home");
    EXPECT_EQ(Written("mute"), (QStringList{"M", "Esc", "Home"}));

    // The Controls window's last key would leave nothing to open it again.
    Pick(ActionItem("controls")->child(0));
    QTest::mouseClick(window->RemoveButton(), Qt::LeftButton);
    EXPECT_TRUE(Status().contains("keeps a key of its own")) << Status().toStdString();
    QTest::mouseClick(window->ReplaceButton(), Qt::LeftButton);
    window->TakePadButton(PadButton::Guide);
    EXPECT_TRUE(Status().contains("keeps a key of its own")) << Status().toStdString();
    EXPECT_EQ(Shown("controls", ControlsWindow::kKeys), "C");
    QTest::mouseClick(window->ReplaceButton(), Qt::LeftButton);
    Press(Qt::Key_F2);
    EXPECT_EQ(Shown("controls", ControlsWindow::kKeys), "F2") << "a key in the last one's place";

    QTest::mouseClick(window->DefaultsButton(), Qt::LeftButton);
    EXPECT_EQ(Shown("pause", ControlsWindow::kKeys), "P, Pause, Esc");
    EXPECT_EQ(Shown("mute", ControlsWindow::kKeys), "M");
    EXPECT_EQ(Shown("controls", ControlsWindow::kKeys), "C");
    EXPECT_EQ(test::ReadBytes(SettingsAt()).find("[controls]"), std::string::npos)
        << test::ReadBytes(SettingsAt());
    EXPECT_EQ(BindingFor(Probe(*form).controls().Table(), Qt::Key_Escape, {},
                         {.roundRunning = true, .startHoldsKeys = true})
                  ->action,
              KeyAction::Pause);
}

// A settings file the game refused (a folder in its place): a change takes effect all the
// same, the window says it holds for this run, and the folder stays as it is.
TEST_F(ControlsWindowTest, AChangeTheFileCannotKeepHoldsForTheRunAndSaysSo) {
    const std::string folder = root + "/folder.ini";
    std::filesystem::create_directory(folder);
    auto refused = std::make_unique<SettingsFile>(folder, nullptr);
    form->KeepChoicesIn(*refused);
    settings = std::move(refused);
    Pick(ActionItem("charge"));
    QTest::mouseClick(window->AddButton(), Qt::LeftButton);
    Press(Qt::Key_Q);
    EXPECT_TRUE(Status().contains("holds until the game ends")) << Status().toStdString();
    EXPECT_EQ(BindingFor(Probe(*form).controls().Table(), Qt::Key_Q, {}, {})->action,
              KeyAction::Charge);
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    Pick(ActionItem("mute"));
    QTest::mouseClick(window->AddButton(), Qt::LeftButton);
    Press(Qt::Key_Q);
    EXPECT_TRUE(Status().contains("Refused")) << Status().toStdString();
}
