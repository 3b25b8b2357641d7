#pragma once
// The window's error boxes, one at a time. A box opens after the handler that raised it
// has returned, so no timer waits behind it, and the game goes on while it is open. A
// fault that repeats every tick must not bury the player in boxes: a text already open
// or waiting is not queued again, and beyond a few waiting boxes the rest are dropped.
// Each box queued is also written to stderr.

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <string>

class QMessageBox;
class QWidget;

namespace dorobera {

class BoxQueue : public QObject {
  public:
    enum class Kind {
        Error,               // tells, then the game goes on
        SaveFailedOnClose,   // asks whether to quit without saving; the default keeps the window
        ReportFailedOnClose, // the records are safe; tells, then the close goes ahead
    };
    // `answered` hears each box's kind once it is closed, and whether "Quit without
    // saving" was chosen.
    using Answered = std::function<void(Kind kind, bool quit)>;

    BoxQueue(QWidget* window, Answered answered);

    // `text` is in the player's language already.
    void Queue(Kind kind, const std::string& text);

  private:
    struct Pending {
        Kind kind;
        std::string text;
        bool operator==(const Pending&) const = default;
    };

    void ShowNext();

    QWidget* window_;
    Answered answered_;
    std::deque<Pending> waiting_;
    QPointer<QMessageBox> open_;
    Pending openContent_{};
};

} // namespace dorobera
