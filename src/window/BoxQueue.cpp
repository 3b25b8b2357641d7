/*
 * Queue() puts a box in waiting_ and posts a ShowNext() to the event loop. ShowNext() moves the
 * front entry to openContent_, builds its message box and shows it without blocking. Closing that
 * box reports the answer and posts the next ShowNext(), so the boxes follow one another in the
 * order they were queued. All of it shares waiting_, open_ and openContent_ without a lock, so the
 * calls belong on the window's thread.
 */
#include "window/BoxQueue.h"

#include "app/Caption.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

namespace dorobera {

namespace {

constexpr std::size_t kMostWaitingBoxes = 8;

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ErrorBox)
};

} // namespace

BoxQueue::BoxQueue(QWidget* window, Answered answered)
    : QObject(window), window_(window), answered_(std::move(answered)) {}

void BoxQueue::Queue(Kind kind, const std::string& text) {
    const Pending box{kind, text};
    // openContent_ keeps the last box's words after it has closed, so it counts only while open_
    // is set; a closed fault may be queued again.
    if (open_ && openContent_ == box) return;
    if (std::find(waiting_.begin(), waiting_.end(), box) != waiting_.end()) return;
    if (waiting_.size() >= kMostWaitingBoxes) return;
    // The same words for a terminal, where a player who started the game there, or a
    // bug report, can read them after the box is gone.
    std::fprintf(stderr, "dorobera: %s\n", text.c_str());
    waiting_.push_back(box);
    QMetaObject::invokeMethod(this, &BoxQueue::ShowNext, Qt::QueuedConnection);
}

void BoxQueue::ShowNext() {
    // Every queued box posts a call of its own, so surplus calls are normal: they find a box open
    // or nothing waiting and end here.
    if (open_ || waiting_.empty()) return;
    openContent_ = waiting_.front();
    waiting_.pop_front();
    const Kind kind = openContent_.kind;

    auto* box = new QMessageBox(window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(QString::fromUtf8(kApplicationTitle));
    box->setIcon(QMessageBox::Critical);
    box->setText(QString::fromStdString(openContent_.text));
    QAbstractButton* quit = nullptr;
    switch (kind) {
    case Kind::Error:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case Kind::SaveFailedOnClose: {
        box->setInformativeText(
            Texts::tr("The records were not saved. Quit without saving, and lose the rounds of "
                      "this session, or keep the game open and close it again once the "
                      "problem is solved?"));
        quit = box->addButton(Texts::tr("&Quit without saving"), QMessageBox::DestructiveRole);
        QPushButton* keep =
            box->addButton(Texts::tr("&Keep the game open"), QMessageBox::RejectRole);
        box->setDefaultButton(keep);
        box->setEscapeButton(keep);
        break;
    }
    case Kind::ReportFailedOnClose:
        box->setIcon(QMessageBox::Warning);
        box->setInformativeText(Texts::tr("The records were saved; only the results report "
                                          "could not be written. The game closes now."));
        box->setStandardButtons(QMessageBox::Ok);
        break;
    }
    open_ = box;
    connect(box, &QMessageBox::finished, this, [this, box, kind, quit] {
        // For a kind without a quit button `quit` is null, so the answer is false.
        const bool quitChosen = quit && box->clickedButton() == quit;
        // Cleared before the posted ShowNext() runs, which would otherwise take this box for an
        // open one and stop the queue.
        open_ = nullptr;
        answered_(kind, quitChosen);
        QMetaObject::invokeMethod(this, &BoxQueue::ShowNext, Qt::QueuedConnection);
    });
    box->show();
}

} // namespace dorobera
