// The main window keeping what the player earned: the records saved at the end of every
// round and at the close, and the round kept as a replay.

#include "window/MainWindow.h"

#include "records/Report.h"
#include "replay/KeptReplays.h"
#include "window/Translations.h"

#include <QCloseEvent>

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
    const Message failures = KeepRoundReplay(recordsDir_, session_.FinishRecording());
    if (!failures.Empty())
        ShowError(
            Message(QT_TRANSLATE_NOOP("Message", "The round's replay was not kept: %1"), failures));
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
