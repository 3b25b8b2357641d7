// The main window keeping what the player earned: the records saved at the end of every
// round and at the close, and the round kept as a replay.

#include "window/MainWindow.h"

#include "records/Report.h"
#include "replay/KeptReplays.h"
#include "window/HallWindow.h"
#include "window/Translations.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QTimer>

namespace dorobera {

TForm1::SaveOutcome TForm1::SaveRecords(Message& why) {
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

void TForm1::RoundOver() {
    Message why;
    if (SaveRecords(why) != SaveOutcome::Saved) ShowError(why);
    if (!session_.Recording()) return;
    const Replay replay = session_.FinishRecording();
    // Read first: a player's first hall takes in the best.rep of the rounds before it,
    // which this round may be about to replace.
    for (const Message& told : hall_.Load())
        ShowError(told);
    const Message failures = KeepRoundReplay(recordsDir_, replay);
    if (!failures.Empty())
        ShowError(
            Message(QT_TRANSLATE_NOOP("Message", "The round's replay was not kept: %1"), failures));
    KeepInHall(replay);
}

void TForm1::KeepInHall(const Replay& replay) {
    for (const Message& failure :
         hall_.KeepRound(replay, game_.Tally, QDateTime::currentSecsSinceEpoch()))
        ShowError(
            Message(QT_TRANSLATE_NOOP("Message", "The round was not kept in the hall of fame: %1"),
                    failure));
    // The new entry's replay is played again once the round-end screen is up.
    QTimer::singleShot(0, this, [this] { CheckHallEntries(); });
}

// One replay an event-loop turn, so the window never stands still for more than one.
void TForm1::CheckHallEntries() {
    Message why;
    if (hallWindow_ || !hall_.CheckNext(why)) return; // an open records window checks itself
    if (!why.Empty()) ShowError(why);
    QTimer::singleShot(0, this, [this] { CheckHallEntries(); });
}

// A window that only shows a replay holds no lock on the records: it leaves them alone.
void TForm1::ShowHallOfFame() {
    if (hallWindow_ || watchOnly_) return;
    for (const Message& told : hall_.Load())
        ShowError(told);
    const std::string before = hall_.PlayerName();
    hallWindow_ = new HallWindow(
        hall_, game_.my.HiScore, this, [this](const std::string& path) { WatchReplay(path); },
        [this](const Message& why) { ShowError(why); });
    hallWindow_->setAttribute(Qt::WA_DeleteOnClose);
    connect(hallWindow_, &QObject::destroyed, this, [this, before] {
        hallWindow_ = nullptr;
        if (hall_.PlayerName() != before && playerNamed) playerNamed(hall_.PlayerName());
    });
    hallWindow_->open();
}

void TForm1::KeepReplays(const LcgRandom& rng) {
    session_.RecordRounds(rng);
}

void TForm1::closeEvent(QCloseEvent* e) {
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

void TForm1::BoxAnswered(BoxQueue::Kind kind, bool quit) {
    const bool closeNow = kind == BoxQueue::Kind::ReportFailedOnClose ||
                          (kind == BoxQueue::Kind::SaveFailedOnClose && quit);
    if (!closeNow) return;
    quitting_ = true;
    close();
}

} // namespace dorobera
