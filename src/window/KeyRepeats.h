#pragma once
// Tells a key held down from a key pressed afresh. A held key repeats either as presses
// marked auto-repeat or, on X11, as a let-go and a press with one and the same time
// stamp, one right after the other, which Qt does not always mark. Installed on the
// whole application, it sees every key and button event, whichever widget or box it goes
// to, so a repeat is known for one even when its let-go went elsewhere. A key let go of
// and pressed again within the same millisecond, with nothing in between, is taken for a
// repeat: no hand is that quick.

#include <QObject>

class QKeyEvent;

namespace dorobera {

class KeyRepeats : public QObject {
  public:
    // `holdBack`: the repeated presses go no further (a box that a held key must not
    // answer); otherwise they go on, and whoever takes them asks Repeated().
    explicit KeyRepeats(bool holdBack = false);
    ~KeyRepeats() override;
    KeyRepeats(const KeyRepeats&) = delete;
    KeyRepeats& operator=(const KeyRepeats&) = delete;

    // Whether the press being delivered is the keyboard's repeat of a key held down.
    bool Repeated(const QKeyEvent& press) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    bool PairsWithLetGo(const QKeyEvent& press) const;
    bool IsThePress(const QKeyEvent& press) const;

    bool holdBack_;
    // The last key let go of, and when, until the next press or button comes.
    bool letGo_ = false;
    quint32 letGoKey_ = 0;
    quint64 letGoAt_ = 0;
    // The verdict on the press on its way, which may go past several widgets, until the
    // next let-go or button.
    const QEvent* press_ = nullptr;
    quint32 pressKey_ = 0;
    quint64 pressAt_ = 0;
    bool pressRepeated_ = false;
};

} // namespace dorobera
