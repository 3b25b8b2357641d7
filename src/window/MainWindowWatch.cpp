// Kept rounds shown on the field (R on the title, Watch in the records window, or the
// whole run of dorobera --replay FILE), with the timeline strip under the field: the
// replay's own keys and the strip's bar go to the theatre, which holds where it stands.

#include "window/MainWindow.h"

#include "app/Translations.h"
#include "window/FieldView.h"
#include "window/TimelineStrip.h"

namespace dorobera {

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
    watch_ = std::make_unique<ReplayTheatre>(std::move(replay), game_, cues, boxes, caption);
    caption(path.substr(path.rfind('/') + 1));
    scale_->ShowTimeline(true);
    ShowReplay();
    ShowReplaySound();
    return true;
}

// No best round yet, and R does nothing; anything else at its place is shown or said why
// it cannot be.
void MainWindow::WatchBestReplay() {
    if (const std::optional<std::string> path = archive_.BestReplay()) WatchReplay(*path);
}

// The events the speed gives a turn of the timer: at 1x the round runs at the speed it
// was played.
void MainWindow::OnWatchTimer() {
    Guarded([&] {
        if (watch_) watch_->Turn();
    });
    ShowReplay();
}

void MainWindow::ShowReplay() {
    if (!watch_) return watchTimer_.stop();
    cg_->Show(watch_->game().cg.Image()); // a seek back plays a game made afresh
    timeline_->SetState({.at = watch_->At(),
                         .length = watch_->Length(),
                         .second = watch_->Second(),
                         .seconds = watch_->Seconds(),
                         .speed = QString::fromStdString(watch_->SpeedText()),
                         .paused = watch_->Paused()});
    if (!watch_->Paused() && !watch_->AtEnd()) {
        if (!watchTimer_.isActive()) watchTimer_.start();
        return;
    }
    const bool wasRunning = watchTimer_.isActive();
    watchTimer_.stop(); // the round-end screen stays until START or the close
    if (wasRunning && watch_->AtEnd()) ResumeHallChecks();
}

// Unheard at another speed than 1x; while paused what was playing waits.
void MainWindow::ShowReplaySound() {
    sound_.Mute(Muted() || ReplayMutesSound());
    sound_.Hold(watch_ && watch_->Paused());
}

void MainWindow::ActOnReplay(WindowKeys::Action action) {
    if (!watch_) return;
    const bool wasAtEnd = watch_->AtEnd();
    Guarded([&] {
        ReplayTheatre& t = *watch_;
        switch (action) {
        case WindowKeys::Action::ReplayPause:
            return t.SetPaused(!t.Paused());
        case WindowKeys::Action::ReplayStep:
            return void(t.StepOnce());
        case WindowKeys::Action::ReplaySlower:
            return void(t.Slower());
        case WindowKeys::Action::ReplayFaster:
            return void(t.Faster());
        case WindowKeys::Action::ReplayBack:
            return t.SeekSeconds(-kSecondsASeek);
        case WindowKeys::Action::ReplayForward:
            return t.SeekSeconds(kSecondsASeek);
        case WindowKeys::Action::ReplayToStart:
            return t.SeekToStart();
        case WindowKeys::Action::ReplayToEnd:
            return t.SeekToEnd();
        default:
            return;
        }
    });
    AfterReplayMoved(wasAtEnd);
}

void MainWindow::SeekReplay(std::size_t point) {
    if (!watch_) return;
    const bool wasAtEnd = watch_->AtEnd();
    Guarded([&] { watch_->SeekTo(point); });
    AfterReplayMoved(wasAtEnd);
}

// Come to the end by a seek or a step, the hall's checks may go on; gone back from it,
// they wait again.
void MainWindow::AfterReplayMoved(bool wasAtEnd) {
    ShowReplay();
    ShowReplaySound();
    if (!wasAtEnd && watch_->AtEnd()) ResumeHallChecks();
}

void MainWindow::EndWatching() {
    watchTimer_.stop();
    cg_->Show(game_.cg.Image());
    watch_.reset();
    scale_->ShowTimeline(false);
    ShowReplaySound();
    setWindowTitle(QString::fromUtf8(kStartCaption));
}

} // namespace dorobera
