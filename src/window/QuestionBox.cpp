#include "window/QuestionBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace dorobera {

namespace {

// Seen by the whole application while the box is open, so it holds whichever of the
// box's buttons has the focus. A key held down repeats either as presses marked
// auto-repeat or, on X11, as a release and a press with one and the same time stamp,
// which Qt does not always mark; both are held back. A key let go of and pressed afresh
// answers as usual.
class RepeatFilter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return QObject::eventFilter(watched, e);
        const auto* key = static_cast<const QKeyEvent*>(e);
        if (type == QEvent::KeyRelease) {
            released_ = key->key();
            releasedAt_ = key->timestamp();
            return false;
        }
        return key->isAutoRepeat() || (key->key() == released_ && key->timestamp() == releasedAt_);
    }

  private:
    int released_ = 0;
    quint64 releasedAt_ = 0;
};

} // namespace

bool AskYesNoDefaultNo(QWidget* parent, const QString& title, const QString& question) {
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    RepeatFilter filter;
    qApp->installEventFilter(&filter);
    const int answer = box.exec();
    qApp->removeEventFilter(&filter);
    return answer == QMessageBox::Yes;
}

} // namespace dorobera
