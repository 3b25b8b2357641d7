#include "window/KeyRepeats.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace dorobera {

namespace {

// The key itself, as the keyboard names it where the platform says so: a let-go after
// Shift was let go of names another symbol than the press did.
quint32 KeyOf(const QKeyEvent& e) {
    return e.nativeScanCode() != 0 ? e.nativeScanCode() : quint32(e.key());
}

} // namespace

KeyRepeats::KeyRepeats(bool holdBack) : holdBack_(holdBack) {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyRepeats::~KeyRepeats() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool KeyRepeats::Repeated(const QKeyEvent& press) const {
    if (IsThePress(press)) return pressRepeated_;
    return press.isAutoRepeat() || PairsWithLetGo(press);
}

bool KeyRepeats::IsThePress(const QKeyEvent& press) const {
    return &press == press_ && KeyOf(press) == pressKey_ && press.timestamp() == pressAt_;
}

// A time stamp of 0 is none at all (an event made by a program), never a pair.
bool KeyRepeats::PairsWithLetGo(const QKeyEvent& press) const {
    return letGo_ && letGoAt_ != 0 && letGoKey_ == KeyOf(press) && letGoAt_ == press.timestamp();
}

bool KeyRepeats::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(e);
        press_ = nullptr;
        if (!key->isAutoRepeat()) {
            letGo_ = true;
            letGoKey_ = KeyOf(*key);
            letGoAt_ = key->timestamp();
        }
        break;
    }
    case QEvent::KeyPress: {
        // The same press comes again as it goes on to the widget's parents.
        const auto* key = static_cast<const QKeyEvent*>(e);
        if (!IsThePress(*key)) {
            press_ = e;
            pressKey_ = KeyOf(*key);
            pressAt_ = key->timestamp();
            pressRepeated_ = key->isAutoRepeat() || PairsWithLetGo(*key);
            letGo_ = false;
        }
        if (holdBack_ && pressRepeated_) return true;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        letGo_ = false;
        press_ = nullptr;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

} // namespace dorobera
