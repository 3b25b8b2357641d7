#pragma once
// Ctrl+C in the terminal, a kill, a logout or a closed terminal (SIGINT, SIGTERM,
// SIGHUP) close the game the way its close box does, so the records of the run are
// saved. The handler only writes a byte to a pipe; the close itself runs on the message
// loop. Repeated SIGTERM and SIGHUP only ask for the close again and never cut its save
// short; after the first signal, a second Ctrl+C ends a program that no longer answers.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace dorobera {

class CloseOnSignal : public QObject {
  public:
    // One instance per process; `close` runs on the message loop for each batch of
    // signals, so it must do nothing once the close is under way or done.
    explicit CloseOnSignal(std::function<void()> close, QObject* parent = nullptr);
    ~CloseOnSignal() override;

    CloseOnSignal(const CloseOnSignal&) = delete;
    CloseOnSignal& operator=(const CloseOnSignal&) = delete;

  private:
    void Drain();

    std::function<void()> close_;
    int readFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace dorobera
