// The main window's daily round: D, the pad's North button and --daily begin it through
// the records' keeper, and its round-end screen's caption says whether it counted.

#include "app/Caption.h"
#include "app/Translations.h"
#include "window/MainWindow.h"

namespace dorobera {

void MainWindow::StartDaily(std::optional<DayDate> pastDay) {
    if (watchOnly_) return; // a window that only shows a replay keeps no records
    ShowErrors(archive_.Daily().Load());
    archive_.Daily().PlayDaily(session_, pastDay);
    dailyNext_ = true;
    OnStart();
}

void MainWindow::MarkDailyRound() {
    const DailyKeeper::Outcome& last = archive_.Daily().Last();
    if (!last.daily || !last.day) return;
    setWindowTitle(Translated(Message(last.counted ? kDailyCountedCaption : kDailyPracticeCaption,
                                      FormatDayDate(*last.day))));
}

} // namespace dorobera
