/*
 * Shows the controls table as a tree, one top-level item per action with a child per key or pad
 * button, and turns the player's picks into changes of that table. Add and Replace go through
 * Listen, which remembers the pick and waits; the next usable key, caught by event or eventFilter,
 * or pad button, handed to TakePadButton, ends in Take. Take and RemovePicked check that the
 * change is allowed, then change the bindings through Controls and call Fill. Tree items hold only
 * positions in the table, so Fill has to run after every change.
 */
#include "window/ControlsWindow.h"

#include "app/Controls.h"
#include "app/Translations.h"
#include "base/Message.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dorobera {

namespace {

// Both numbers sit in column 0 of an item, whichever column its text is in, so Picked can read
// them without knowing the column.
constexpr int kRowRole = Qt::UserRole;
constexpr int kInputRole = Qt::UserRole + 1;

// What the window names an action by: its help text, in the player's language.
QString ActionText(const KeyBinding& row) {
    return Translated(Message(row.help));
}

// A key that is only a modifier, or none Qt knows: the window waits for the key it goes
// with.
bool NoKeyOfItsOwn(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_unknown:
    case 0:
        return true;
    default:
        return false;
    }
}

bool IsKey(const ControlInput& input) {
    return std::holds_alternative<KeyChord>(input);
}

// The dialog owns the button through its parent. Listen and StopListening switch these buttons on
// and off by hand.
QPushButton* Button(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // No button of this window answers Enter by itself: Enter may be the key being bound.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

ControlsWindow::ControlsWindow(Controls& controls, QWidget* parent)
    : QDialog(parent), controls_(controls) {
    setWindowTitle(tr("Controls"));
    setModal(true);
    tree_ = new QTreeWidget(this);
    tree_->setColumnCount(kColumns);
    tree_->setHeaderLabels({tr("Action"), tr("Keys"), tr("Pad buttons")});
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(kAction, QHeaderView::Stretch);
    tree_->header()->setSectionResizeMode(kKeys, QHeaderView::ResizeToContents);
    tree_->header()->setSectionResizeMode(kPads, QHeaderView::ResizeToContents);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    add_ = Button(tr("&Add..."), this);
    replace_ = Button(tr("Re&place..."), this);
    remove_ = Button(tr("&Remove"), this);
    defaults_ = Button(tr("&Defaults"), this);
    cancel_ = Button(tr("Cancel"), this);
    // Shown only while the window listens. It is the mouse's way out: Listened swallows keys, so
    // Esc would be bound rather than cancel, while mouse events pass through.
    cancel_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    for (QPushButton* b : {add_, replace_, remove_, cancel_})
        buttons->addButton(b, QDialogButtonBox::ActionRole);
    buttons->addButton(defaults_, QDialogButtonBox::ResetRole);
    // The box makes this button itself, so it misses what Button does for the others and needs its
    // auto-default taken off here.
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* help = new QLabel(tr("Pick an action, or open it and pick one of its keys or buttons, "
                               "then Add or Replace and press the new key or pad button."),
                            this);
    help->setWordWrap(true);
    layout->addWidget(help);
    layout->addWidget(tree_, 1);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    resize(860, 520);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add_, &QPushButton::clicked, this, [this] { Listen(false); });
    connect(replace_, &QPushButton::clicked, this, [this] { Listen(true); });
    connect(remove_, &QPushButton::clicked, this, [this] { RemovePicked(); });
    connect(defaults_, &QPushButton::clicked, this, [this] { ResetAll(); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        StopListening();
        status_->clear();
    });
    // Nothing is picked before the first Fill, so it restores no pick and the first action is
    // picked by hand. The filters come last because findChildren finds only widgets that exist by
    // then; a child added later would need its own filter.
    Fill();
    tree_->setCurrentItem(tree_->topLevelItem(0));
    // A key goes to the widget with the focus first: each of them hands it here.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Gives -1 for both numbers when no item is current. A missing role would read as 0, the first row
// or input, so Fill must set both roles on each item it makes.
ControlsWindow::Pick ControlsWindow::Picked() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return {};
    return {item->data(0, kRowRole).toInt(), item->data(0, kInputRole).toInt()};
}

void ControlsWindow::Fill() {
    // Read before clear, which deletes the items that hold the pick.
    const Pick picked = Picked();
    tree_->clear();
    const std::span<const KeyBinding> table = controls_.Table();
    for (int row = 0; row < int(table.size()); ++row) {
        const KeyBinding& binding = table[std::size_t(row)];
        QStringList keys, pads;
        auto* item = new QTreeWidgetItem(tree_);
        item->setData(0, kRowRole, row);
        item->setData(0, kInputRole, -1);
        // The position in this list is what a child remembers. Take and RemovePicked call InputsOf
        // again and index it with that number, so the order must stay the same until the next
        // Fill.
        const std::vector<ControlInput> inputs = InputsOf(binding);
        for (int i = 0; i < int(inputs.size()); ++i) {
            const bool pad = std::holds_alternative<PadButton>(inputs[std::size_t(i)]);
            const QString text = InputText(inputs[std::size_t(i)]);
            (pad ? pads : keys) << text;
            auto* child = new QTreeWidgetItem(item);
            // A child repeats its action's row, so picking a key or button also says which action
            // it belongs to.
            child->setData(0, kRowRole, row);
            child->setData(0, kInputRole, i);
            child->setText(pad ? kPads : kKeys, text);
        }
        item->setText(kAction, ActionText(binding));
        item->setToolTip(kAction, ActionText(binding));
        item->setText(kKeys, keys.join(QStringLiteral(", ")));
        item->setText(kPads, pads.join(QStringLiteral(", ")));
        if (row == picked.row) {
            QTreeWidgetItem* again = item;
            // The pick is restored by position, not by input. If input 2 was picked and only two
            // are left, 2 < 2 fails and the action itself is picked.
            if (picked.input >= 0 && picked.input < item->childCount()) {
                again = item->child(picked.input);
                item->setExpanded(true);
            }
            tree_->setCurrentItem(again);
        }
    }
}

// Replace puts the new input in the place of the picked one; with the action itself
// picked, in the place of all its inputs of the same kind, keys or pad buttons.
void ControlsWindow::Listen(bool replace) {
    const Pick picked = Picked();
    if (picked.row < 0) return void(status_->setText(tr("Pick an action first.")));
    listening_ = true;
    replacing_ = replace;
    // Kept apart from the tree's current item: the tree can still be clicked while the window
    // listens, and the new input must go to the action named in the status line.
    listeningFor_ = picked;
    for (QPushButton* b : {add_, replace_, remove_, defaults_})
        b->setEnabled(false);
    cancel_->show();
    const KeyBinding& row = controls_.Table()[std::size_t(picked.row)];
    status_->setText(tr("Press a key or a pad button for \"%1\"...").arg(ActionText(row)));
}

// Leaves replacing_ and listeningFor_ as they are; Take still reads replacing_ after this call.
void ControlsWindow::StopListening() {
    if (!listening_) return;
    listening_ = false;
    for (QPushButton* b : {add_, replace_, remove_, defaults_})
        b->setEnabled(true);
    cancel_->hide();
}

// Returning true keeps the event from the widget it was meant for. Key releases and presses that
// bind nothing are swallowed too, so they cannot work a button or the tree in the meantime.
bool ControlsWindow::Listened(QEvent* e) {
    if (!listening_) return false;
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept(); // no shortcut takes the key being bound
        return true;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    const auto& key = *static_cast<QKeyEvent*>(e);
    // Repeats are skipped so that a key held since before, such as a button's Alt shortcut, is not
    // bound at once. For Ctrl+K the press of Ctrl binds nothing, then K arrives with the Ctrl
    // modifier set. The mask drops the other flags, the keypad's among them, so a 5 from the
    // keypad and a 5 from the top row give the same chord.
    if (e->type() == QEvent::KeyPress && !key.isAutoRepeat() && !NoKeyOfItsOwn(key.key()))
        Take(
            KeyChord{Qt::Key(key.key()), key.modifiers() & (Qt::ControlModifier | Qt::AltModifier |
                                                            Qt::ShiftModifier | Qt::MetaModifier)});
    return true;
}

// Listened goes first because QDialog would close the window on Esc.
bool ControlsWindow::event(QEvent* e) {
    return Listened(e) || QDialog::event(e);
}

bool ControlsWindow::eventFilter(QObject* watched, QEvent* e) {
    return Listened(e) || QDialog::eventFilter(watched, e);
}

void ControlsWindow::TakePadButton(PadButton button) {
    if (listening_) Take(button);
}

// Listening ends whether the input is accepted or refused; after a refusal the player has to press
// Add or Replace again.
void ControlsWindow::Take(const ControlInput& input) {
    const Pick pick = listeningFor_;
    StopListening();
    const KeyBinding& row = controls_.Table()[std::size_t(pick.row)];
    // Copied now, because row refers into the table that Bind is about to change.
    const std::string name = row.name;
    const QString action = ActionText(row);
    std::vector<ControlInput> replaced;
    if (replacing_) {
        const std::vector<ControlInput> inputs = InputsOf(row);
        const bool pad = std::holds_alternative<PadButton>(input);
        for (int i = 0; i < int(inputs.size()); ++i)
            if (pick.input == i || (pick.input < 0 && std::holds_alternative<PadButton>(
                                                          inputs[std::size_t(i)]) == pad))
                replaced.push_back(inputs[std::size_t(i)]);
    }
    // Counts the keys lost, less the one gained. If the Controls action has one key, another key
    // in its place gives 1 - 1 = 0 and passes; a pad button in its place gives 1 - 0 = 1 and is
    // refused.
    if (LeavesNoWayBack(row, int(std::ranges::count_if(replaced, IsKey)) - int(IsKey(input))))
        return;
    // A returned binding is the action that already has the input; null means the change was made.
    if (const KeyBinding* holder = controls_.Bind(name, input, replaced)) {
        status_->setText(tr("Refused: %1 is already bound to \"%2\". Remove it there first.")
                             .arg(InputText(input), ActionText(*holder)));
        return;
    }
    Fill();
    Say(tr("%1 now does \"%2\".").arg(InputText(input), action));
}

void ControlsWindow::RemovePicked() {
    const Pick picked = Picked();
    if (picked.row < 0 || picked.input < 0)
        return void(status_->setText(tr("Pick one of the action's keys or buttons to remove.")));
    const KeyBinding& row = controls_.Table()[std::size_t(picked.row)];
    const ControlInput input = InputsOf(row)[std::size_t(picked.input)];
    const QString action = ActionText(row);
    if (LeavesNoWayBack(row, int(IsKey(input)))) return;
    controls_.Unbind(row.name, input);
    // Moves the pick up to the action before Fill. Otherwise the next input would slide into the
    // removed one's position and be picked, and a second click on Remove would take it as well.
    tree_->setCurrentItem(tree_->topLevelItem(picked.row));
    Fill();
    Say(tr("%1 no longer does \"%2\".").arg(InputText(input), action));
}

// What a change did, and whether the settings file keeps it.
void ControlsWindow::Say(const QString& done) {
    // Asked after the change, which is in force either way; only the wording differs.
    if (controls_.Kept()) return status_->setText(done);
    status_->setText(done + QLatin1Char(' ') +
                     tr("The settings file cannot keep it: it holds until the game ends."));
}

// The window's own key is what opens it again: its last one stays.
bool ControlsWindow::LeavesNoWayBack(const KeyBinding& row, int keysTaken) {
    // The size is cast to int because keysTaken is -1 when a key is added and none replaced;
    // compared as unsigned, it would look huge.
    if (row.action != KeyAction::Controls || keysTaken < int(row.keys.size())) return false;
    status_->setText(tr("The Controls window keeps a key of its own: without one, nothing "
                        "would open it again."));
    return true;
}

void ControlsWindow::ResetAll() {
    controls_.ResetAll();
    // The same action stays picked, but the picked position may now hold another of its inputs.
    Fill();
    Say(tr("Every action has its default keys and buttons again."));
}

} // namespace dorobera
