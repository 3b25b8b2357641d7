// The main window showing a kept round: R on the title, or the whole run of
// dorobera --replay FILE.

#include "window/MainWindow.h"

#include "app/StartUp.h"
#include "app/Translations.h"
#include "records/RecordsFiles.h"
#include "window/FieldView.h"

#include <cerrno>
#include <sys/stat.h>

namespace dorobera {

void MainWindow::FormCreateToWatch() {
    watchOnly_ = true;
    SetIconOnceShown();
    sound_.OpenStartupWaves();
    LoadSprites(game_);
    game_.Stopped = 1;
}

bool MainWindow::WatchReplay(const std::string& path) {
    Replay replay;
    try {
        replay = ReadReplayFile(path);
    } catch (const ReplayError& e) {
        ShowError(e.message());
        return false;
    }
    CueSink& cues = *this; // cues wake the game timer, which looks after the sound
    Dialogs& boxes = *this;
    auto caption = [this](const std::string& text) {
        setWindowTitle(Translated(Message(kReplayCaption, text)));
    };
    watch_ = std::make_unique<ReplayWatch>(std::move(replay), game_, cues, boxes, caption);
    caption(path.substr(path.rfind('/') + 1));
    cg_->Show(watch_->game().cg.Image());
    watchTimer_.start();
    return true;
}

// Nothing at all in its place means no best round yet, and R does nothing; anything else
// (a link that leads nowhere, a folder) is shown or said why it cannot be.
void MainWindow::WatchBestReplay() {
    const std::string path = RecordsPath(recordsDir_, kBestReplayFile);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return;
    WatchReplay(path);
}

// One recorded event per event of the timer: the round runs at the speed it was played.
void MainWindow::OnWatchTimer() {
    bool more = false;
    Guarded([&] { more = watch_ && watch_->Step(); });
    cg_->update();
    if (more) return;
    watchTimer_.stop(); // the round-end screen stays until START or the close
    ResumeHallChecks();
}

void MainWindow::EndWatching() {
    watchTimer_.stop();
    cg_->Show(game_.cg.Image());
    watch_.reset();
    setWindowTitle(QString::fromUtf8(kStartCaption));
}

} // namespace dorobera
