#pragma once
// Every key the game answers, and when. The window holds the keyboard until the mouse
// first goes down on START; from then on START holds it for the rest of the run.
//
//   On the title (the window holds the keyboard, no replay shown, no box open):
//     Enter       asks whether to reset the records (its repeats ask nothing more)
//     R           shows the best round kept, dat/best.rep
//   While a replay runs:  no key does anything; START ends it. Once it has come to its
//     round-end screen, the title's keys work again (Enter asks, R shows it again)
//   Once START has been pressed (START holds the keyboard, whatever is clicked after):
//     Enter, Space  press START (the push button's own keys); every other key, Tab and
//                   the arrows included, does nothing and cannot move the focus
//   While a box is open: the box's own keys; a key held down since before it opened
//     answers nothing (see QuestionBox.h)

class QKeyEvent;
class QPushButton;
class QWidget;

namespace dorobera {

class WindowKeys {
  public:
    enum class Action { None, AskToResetRecords, WatchBestRound };

    // What a key that reached the main window does.
    Action OnKey(const QKeyEvent& key, bool watchingReplay) const;

    // The mouse went down on START: it takes the keyboard, and keeps it, from the window.
    void StartPressed(QWidget& window, QPushButton& start);
    bool StartHoldsKeys() const { return startHoldsKeys_; }
    // Whether Tab, Shift+Tab and the arrows may move the focus.
    bool FocusMayMove() const { return !startHoldsKeys_; }

    // A question asked by a key is open: the keys that reach the window before the box
    // has the focus ask nothing again.
    void Asking(bool asking) { asking_ = asking; }

  private:
    bool startHoldsKeys_ = false;
    bool asking_ = false;
};

} // namespace dorobera
