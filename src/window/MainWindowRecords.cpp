// The main window keeping what the player earned: the records saved at the end of every
// round and at the close, and the round kept as a replay.

#include "window/MainWindow.h"

#include "app/Translations.h"
#include "records/Report.h"
#include "replay/KeptReplays.h"
#include "window/HallWindow.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QTimer>

namespace dorobera {

MainWindow::SaveOutcome MainWindow::SaveRecords(Message& why) {
    try {
        SaveRecord(recordsDir_, game_.my, recordFile_);
        return SaveOutcome::Saved;
    } catch (const ReportError& e) {
        why = e.message();
        return SaveOutcome::ReportFailed;
    } catch (const std::exception& e) {
        why = MessageOf(e);
        return SaveOutcome::Failed;
    }
}

void MainWindow::RoundOver() {
    Message why;
    if (SaveRecords(why) != SaveOutcome::Saved) ShowError(why);
    if (!recorder_.Recording()) return;
    const Replay replay = recorder_.Finish(game_);
    // Read first: a player's first hall takes in the best replay of the rounds before it,
    // which this round may be about to replace.
    for (const Message& told : hall_.Load())
        ShowError(told);
    const Message failures = KeepRoundReplay(recordsDir_, replay);
    if (!failures.Empty())
        ShowError(
            Message(QT_TRANSLATE_NOOP("Message", "The round's replay was not kept: %1"), failures));
    KeepInHall(replay);
}

void MainWindow::KeepInHall(const Replay& replay) {
    for (const Message& failure :
         hall_.KeepRound(replay, game_.Tally, QDateTime::currentSecsSinceEpoch()))
        ShowError(
            Message(QT_TRANSLATE_NOOP("Message", "The round was not kept in the hall of fame: %1"),
                    failure));
    // The new entry's replay is played again once the round-end screen is up.
    ResumeHallChecks();
}

// One replay an event-loop turn, so the window never stands still for more than one. A
// check holds the window's thread for as long as a round takes to play headless, which
// in a round would cost it ticks: a START stops the driver at its next turn (it waits
// behind one check at most), and the end of the round or of a shown replay, or H,
// starts it again.
void MainWindow::CheckHallEntries() {
    if (game_.Stopped == 0 || watchTimer_.isActive()) return;
    Message why;
    if (!hall_.CheckNext(why)) return;
    if (!why.Empty()) ShowError(why);
    if (hallWindow_) hallWindow_->Refill();
    hallChecks_.start();
}

void MainWindow::ResumeHallChecks() {
    if (hall_.Usable() && !hall_.AllChecked()) hallChecks_.start();
}

// A window that only shows a replay holds no lock on the records: it leaves them alone.
void MainWindow::ShowHallOfFame() {
    if (hallWindow_ || watchOnly_) return;
    const bool loaded = hall_.Usable();
    for (const Message& told : hall_.Load())
        ShowError(told);
    // What was checked before may have changed on disk since.
    if (loaded) hall_.Review();
    hallWindow_ = new HallWindow(
        hall_, game_.my.HiScore, this, [this](const std::string& path) { WatchReplay(path); },
        [this](const Message& why) { ShowError(why); },
        [this](const std::string& name) {
            if (playerNamed) playerNamed(name);
        });
    hallWindow_->setAttribute(Qt::WA_DeleteOnClose);
    // Once it is gone. As this window goes, CloseHallWindowNow cuts this off first.
    connect(hallWindow_, &QObject::destroyed, this, [this] { hallWindow_ = nullptr; });
    hallWindow_->open();
    ResumeHallChecks();
}

// The records window and any other one on its way out, at once and without a word to
// this window.
void MainWindow::CloseHallWindowNow() {
    hallWindow_ = nullptr;
    for (HallWindow* window : findChildren<HallWindow*>(Qt::FindDirectChildrenOnly)) {
        window->disconnect(this);
        delete window;
    }
}

void MainWindow::KeepReplays(const LcgRandom& rng) {
    session_.RecordRounds(rng, recorder_);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // A window that only shows a replay never loaded the records: it has none to save.
    if (quitting_ || watchOnly_) return e->accept();
    Message why;
    switch (SaveRecords(why)) {
    case SaveOutcome::Saved:
        return e->accept();
    case SaveOutcome::ReportFailed:
        boxes_.Queue(BoxQueue::Kind::ReportFailedOnClose, Translated(why).toStdString());
        break;
    case SaveOutcome::Failed:
        // The records stay in memory and the game goes on; closing again tries again.
        boxes_.Queue(BoxQueue::Kind::SaveFailedOnClose, Translated(why).toStdString());
        break;
    }
    e->ignore();
}

void MainWindow::BoxAnswered(BoxQueue::Kind kind, bool quit) {
    const bool closeNow = kind == BoxQueue::Kind::ReportFailedOnClose ||
                          (kind == BoxQueue::Kind::SaveFailedOnClose && quit);
    if (!closeNow) return;
    quitting_ = true;
    close();
}

} // namespace dorobera
