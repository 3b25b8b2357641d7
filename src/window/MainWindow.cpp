#include "window/MainWindow.h"

#include "app/StartUp.h"
#include "app/Translations.h"
#include "base/Host.h"
#include "base/RegularFile.h"
#include "presentation/Screens.h"
#include "window/FieldView.h"
#include "window/QuestionBox.h"
#include "window/TimelineStrip.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>

#include <utility>

namespace dorobera {

namespace {

// The window's own icon, painted with the rest of the art. A game without it still
// plays, so a missing or unreadable icon is passed over without a word.
QIcon LoadIcon(const std::string& path) {
    QPixmap pixmap;
    try {
        const std::string bytes = RegularFile(path).ReadAll(1 << 20);
        pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), uint(bytes.size()),
                            "PNG");
    } catch (const FileRefusal&) {
    }
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

void StartTimer(QTimer& timer, QObject* owner, std::function<void()> onTimeout) {
    timer.setInterval(kGameTimerMilliseconds);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, owner, std::move(onTimeout));
}

} // namespace

MainWindow::MainWindow(SoundOutput& sound, RandomSource& rng, Clock& clock, std::string dataDir,
                       std::string recordsDir)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      sound_(sound), host_{clock, rng, *this, *this, *this}, game_(host_),
      archive_(recordsDir.empty() ? dataDir : recordsDir, dataDir, DOROBERA_VERSION),
      input_(
          session_, *this, [this](const std::function<void()>& h) { Guarded(h); },
          [this] { return timer3_.isActive(); }),
      pads_(*this, [this] { WakeGameTimer(); }),
      boxes_(this, [this](BoxQueue::Kind kind, bool quit) { BoxAnswered(kind, quit); }) {
    game_.DataDir = std::move(dataDir);
    setWindowTitle(QString::fromUtf8(kStartCaption));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_QuitOnClose);
    input_.Keys().UseControls(controls_);

    cg_ = new FieldView(
        game_.cg.Image(), [this](MouseButton b, bool pressed) { OnField(b, pressed); }, this);

    button1_ = new QPushButton(QStringLiteral("START"), this);
    // Not a tab stop, so the window keeps the keys until START is clicked; once it holds
    // the focus, Enter presses it.
    button1_->setFocusPolicy(Qt::ClickFocus);
    button1_->setAutoDefault(true);
    connect(button1_, &QPushButton::clicked, this, [this] { OnStart(); });
    button1_->installEventFilter(this); // the game's keys, while START holds the keyboard
    // The button takes the focus as the mouse goes down on it, so even a press dragged
    // off it before the release leaves it holding the keys.
    connect(button1_, &QPushButton::pressed, this,
            [this] { input_.Keys().StartPressed(*this, *button1_); });

    // Another program taking the keyboard pauses the round; the game's own boxes do not.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive) PauseRound();
    });

    timeline_ = new TimelineStrip([this](std::size_t point) { SeekReplay(point); }, this);
    scale_ = new WindowScale(*this, *cg_, *timeline_, *button1_, choices_);

    StartTimer(timer3_, this, [this] { OnTimer3(); });
    StartTimer(timer1_, this, [this] { OnTimer1(); });
    StartTimer(watchTimer_, this, [this] { OnWatchTimer(); });
    hallChecks_.setSingleShot(true);
    hallChecks_.setInterval(0);
    connect(&hallChecks_, &QTimer::timeout, this, [this] { CheckHallEntries(); });
}

// Qt deletes child widgets after the members are gone: whatever of them reaches this
// window goes first, while everything it may reach still stands.
MainWindow::~MainWindow() {
    disconnect(qApp, nullptr, this, nullptr);
    CloseHallWindowNow();
    delete controlsWindow_;                // it edits the bindings this window holds
    delete std::exchange(scale_, nullptr); // it watches this window's events, which go on
}

// The icon loads Qt's image plug-ins, and the pads SDL's joystick drivers: milliseconds
// the title need not wait for.
void MainWindow::SetIconOnceShown() {
    cg_->AfterFirstPaint([this] {
        setWindowIcon(LoadIcon(game_.DataDir + kWindowIconFile));
        if (padMappings_) pads_.Start(*padMappings_);
    });
}

void MainWindow::UsePads(const std::string& mappingsFile, bool rumble) {
    padMappings_ = mappingsFile;
    pads_.SetRumble(rumble);
}

void MainWindow::FormCreate(const std::function<void()>& seedRandom) {
    SetIconOnceShown();
    sound_.OpenStartupWaves();
    seedRandom();
    LoadStartUpFiles(game_, archive_.RecordsDir(), archive_.RecordFile());
    timer3_.start();
    timer1_.start();
    setFocus();
}

void MainWindow::FormDestroy() {
    watchTimer_.stop();
    timer3_.stop();
    timer1_.stop();
    FreeSprites(game_);
    sound_.FreeChannelWaves();
}

void MainWindow::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        // The game's own errors say what failed; others (memory, a library) are reported
        // all the same, and never end the game.
        ShowError(
            dynamic_cast<const GameError*>(&e)
                ? MessageOf(e)
                : Message(QT_TRANSLATE_NOOP("Message", "Unexpected error: %1"), MessageOf(e)));
    }
}

void MainWindow::OnStart() {
    if (watch_) {
        EndWatching();
        if (watchOnly_) return void(close());
    }
    input_.Settle();
    input_.Keys().StartPressed(*this, *button1_);
    const bool wasPaused = session_.Paused();
    if (!std::exchange(dailyNext_, false)) archive_.Daily().PlayOrdinary(session_);
    Guarded([this] { session_.Start(); });
    if (wasPaused) sound_.Hold(false);
    ShowMarks();
    WakeGameTimer();
}

// Between rounds the game timer has nothing to do but look after the sound; once that
// is quiet too, it stops, and the next cue or START wakes it.
void MainWindow::OnTimer3() {
    ReadPads();
    input_.Settle(); // a play key let go of since the last event, before the tick
    Guarded([this] {
        sound_.Pump();
        const bool running = !game_.Stopped;
        session_.GameTimer();
        if (running) cg_->update();
    });
    if ((game_.Stopped || session_.Paused()) && sound_.Idle() && !pads_.WantsTurns())
        timer3_.stop();
}

void MainWindow::WakeGameTimer() {
    if (!timer3_.isActive()) timer3_.start();
}

// Once the lettering is complete, every title event only moves the parked counter away
// and back again: the title timer stops there, and the counter stays parked as it would.
void MainWindow::OnTimer1() {
    ReadPads();
    const bool animating = TitleStillTyping(game_);
    Guarded([this] { session_.TitleTimer(); });
    if (animating) cg_->update();
    if (!TitleStillTyping(game_)) timer1_.stop();
}

void MainWindow::PlaySound(SoundCue cue) {
    sound_.PlaySound(cue);
    if (!watch_) pads_.Felt(cue); // the player's own round only
    WakeGameTimer();
}

void MainWindow::OnField(MouseButton button, bool pressed) {
    if (watch_) return; // the replay's own input plays
    if (input_.OnField(button, pressed)) ResumeRound();
}

void MainWindow::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void MainWindow::SetTitleTimerEnabled(bool enabled) {
    if (enabled)
        timer1_.start();
    else
        timer1_.stop();
}

void MainWindow::ShowError(const Message& message) {
    boxes_.Queue(BoxQueue::Kind::Error, Translated(message).toStdString());
}

// The reset question waits for its answer inside the key handler; no timer is held up
// by that, since the key handler is not a timer's.
bool MainWindow::AskYesNo(const std::string& question) {
    return AskYesNoDefaultNo(this, QString::fromUtf8(kApplicationTitle),
                             QString::fromStdString(question));
}

// The records saved, the round kept as a replay and in the hall, and what failed told.
void MainWindow::RoundOver() {
    ShowErrors(archive_.RoundOver(game_));
    MarkDailyRound();
    if (archive_.ChecksWanted()) hallChecks_.start();
}

void MainWindow::KeepReplays(const LcgRandom& rng) {
    archive_.KeepReplays(session_, rng);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // A window that only shows a replay never loaded the records: it has none to save.
    if (quitting_ || watchOnly_) return e->accept();
    Message why;
    switch (archive_.SaveRecords(game_, why)) {
    case RoundArchive::SaveOutcome::Saved:
        return e->accept();
    case RoundArchive::SaveOutcome::ReportFailed:
        boxes_.Queue(BoxQueue::Kind::ReportFailedOnClose, Translated(why).toStdString());
        break;
    case RoundArchive::SaveOutcome::Failed:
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
