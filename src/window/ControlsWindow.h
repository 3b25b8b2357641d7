#pragma once
// The Controls window (C on the title or after a round): every action with its keys and
// pad buttons. The player picks an action, or one of its inputs, and presses a key or a
// pad button to add it or to put it in the place of the picked one; an input another
// action has is refused, with that action named. Remove takes the picked input away,
// Defaults gives every action its default inputs again. Each change takes effect at once
// and is written to the settings file (Controls.h).

#include "app/ControlInput.h"
#include "app/PadButton.h"

#include <QCoreApplication>
#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dorobera {

class Controls;

class ControlsWindow : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(ControlsWindow)

  public:
    enum Column { kAction, kKeys, kPads, kColumns };

    ControlsWindow(Controls& controls, QWidget* parent);

    // The pad's `button` pressed: taken as a key is while the window listens for an
    // input, passed by otherwise.
    void TakePadButton(PadButton button);
    bool Listening() const { return listening_; }

    QTreeWidget* Tree() const { return tree_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* ReplaceButton() const { return replace_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* DefaultsButton() const { return defaults_; }
    QLabel* Status() const { return status_; }

  protected:
    // While it listens, every key comes here first, whichever of its widgets has the
    // focus: Tab, Esc, Space and Enter included.
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // The picked action's row in the table, and the picked input's place among its
    // inputs (none when the action itself is picked); the row is -1 when nothing is.
    struct Pick {
        int row = -1;
        int input = -1;
    };
    Pick Picked() const;
    // Takes a key while the window listens; true when `e` was one.
    bool Listened(QEvent* e);
    void Fill();
    void Listen(bool replace);
    void StopListening();
    void Take(const ControlInput& input);
    void RemovePicked();
    void Say(const QString& done);
    // Whether taking `keysTaken` keys from `row` would leave the Controls window none;
    // then the window says so.
    bool LeavesNoWayBack(const KeyBinding& row, int keysTaken);
    void ResetAll();

    Controls& controls_;
    QTreeWidget* tree_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* replace_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* defaults_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* status_ = nullptr;
    bool listening_ = false;
    bool replacing_ = false;
    Pick listeningFor_;
};

} // namespace dorobera
