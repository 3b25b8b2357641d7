#include "window/MainWindow.h"

#include "base/RegularFile.h"
#include "presentation/Screens.h"
#include "records/IoError.h"
#include "records/RecordFile.h"
#include "roundclock/RoundClock.h"
#include "window/FieldView.h"
#include "window/QuestionBox.h"
#include "window/RecordsReset.h"
#include "window/StartUp.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace dorobera {

namespace {

constexpr int kClientWidth = 401, kClientHeight = 333;
constexpr int kTimerInterval = 60;
const std::string kReplayCaption = "Replay: ";
// A fault that repeats every tick must not bury the player in boxes: identical texts
// are shown once, and beyond this many waiting boxes the rest are dropped.
constexpr std::size_t kMostPendingBoxes = 8;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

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

} // namespace

TForm1::TForm1(SoundOutput& sound, RandomSource& rng, Clock& clock, std::string dataDir,
               std::string recordsDir)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      sound_(sound), host_{clock, rng, *this, *this, *this}, game_(host_) {
    game_.DataDir = std::move(dataDir);
    recordsDir_ = recordsDir.empty() ? game_.DataDir : std::move(recordsDir);
    setWindowTitle(QString::fromUtf8(kStartCaption));
    setFixedSize(kClientWidth, kClientHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_QuitOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xd4, 0xd0, 0xc8));
    setPalette(pal);

    cg_ = new FieldView(
        game_.cg.Image(), [this](MouseButton b, bool pressed) { OnField(b, pressed); }, this);
    cg_->setGeometry(0, 0, kFieldWidth, kFieldHeight);

    button1_ = new QPushButton(QStringLiteral("START"), this);
    button1_->setGeometry(0, 304, kClientWidth, 29);
    button1_->setFont(GameFont(15, true));
    // Not a tab stop, so the window keeps the keys until START is clicked; once it holds
    // the focus, Enter presses it.
    button1_->setFocusPolicy(Qt::ClickFocus);
    button1_->setAutoDefault(true);
    connect(button1_, &QPushButton::clicked, this, [this] {
        if (watch_) {
            EndWatching();
            if (watchOnly_) return void(close());
        }
        StartTakesTheKeys();
        if (replaySeed_) recorder_.Begin(game_, replaySeed_->SeedValue());
        Guarded([this] { Button1Click(game_); });
        WakeGameTimer();
    });

    timer3_.setInterval(kTimerInterval);
    timer1_.setInterval(kTimerInterval);
    timer3_.setTimerType(Qt::PreciseTimer);
    timer1_.setTimerType(Qt::PreciseTimer);
    connect(&timer3_, &QTimer::timeout, this, [this] { OnTimer3(); });
    connect(&timer1_, &QTimer::timeout, this, [this] { OnTimer1(); });
    watchTimer_.setInterval(kTimerInterval);
    watchTimer_.setTimerType(Qt::PreciseTimer);
    connect(&watchTimer_, &QTimer::timeout, this, [this] { OnWatchTimer(); });
}

TForm1::~TForm1() = default;

// The icon loads Qt's image plug-ins, a few milliseconds the title need not wait for.
void TForm1::SetIconOnceShown() {
    cg_->AfterFirstPaint([this] { setWindowIcon(LoadIcon(game_.DataDir + kWindowIconFile)); });
}

void TForm1::FormCreate(const std::function<void()>& seedRandom) {
    SetIconOnceShown();
    sound_.OpenStartupWaves();
    seedRandom();
    LoadStartUpFiles(game_, recordsDir_, recordFile_);
    timer3_.start();
    timer1_.start();
    setFocus();
}

void TForm1::FormCreateToWatch() {
    watchOnly_ = true;
    SetIconOnceShown();
    sound_.OpenStartupWaves();
    LoadSprites(game_);
    game_.Stopped = 1;
}

void TForm1::FormDestroy() {
    watchTimer_.stop();
    timer3_.stop();
    timer1_.stop();
    FreeSprites(game_);
    sound_.FreeChannelWaves();
}

void TForm1::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

template <typename Handler> void TForm1::Guarded(Handler handler) {
    try {
        handler();
    } catch (const GameError& e) {
        ShowError(e.what());
    } catch (const std::exception& e) {
        // Not one of the game's own (memory, a library): still reported, never fatal.
        ShowError(std::string("Unexpected error: ") + e.what());
    } catch (...) {
        ShowError("Unexpected error");
    }
}

// Between rounds the game timer has nothing to do but look after the sound; once that
// is quiet too, it stops, and the next cue or START wakes it.
void TForm1::OnTimer3() {
    Guarded([this] {
        sound_.Pump();
        const bool running = game_.Stopped == 0;
        Timer3Timer(game_, &recorder_);
        if (running) cg_->update();
    });
    if (game_.Stopped == 1 && sound_.Idle()) timer3_.stop();
}

void TForm1::WakeGameTimer() {
    if (!timer3_.isActive()) timer3_.start();
}

// Once the lettering is complete, every title event only moves the parked counter away
// and back again: the title timer stops there, and the counter stays parked as it would.
void TForm1::OnTimer1() {
    const bool animating = TitleStillTyping(game_);
    Guarded([this] { Timer1Timer(game_); });
    if (animating) cg_->update();
    if (!TitleStillTyping(game_)) timer1_.stop();
}

void TForm1::PlaySound(int channel, std::string_view name) {
    sound_.PlaySound(channel, name);
    WakeGameTimer();
}

void TForm1::OnField(MouseButton button, bool pressed) {
    if (watch_) return; // the replay's own input plays
    pressed ? recorder_.Pressed(button) : recorder_.Released(button);
    Guarded([&] { pressed ? cgMouseDown(game_, button) : cgMouseUp(game_, button); });
}

// Once clicked, START keeps the keyboard for the rest of the run: Enter and Space press
// it, and no key can reach the records reset in the middle of play. Clicks on the field
// would otherwise hand the focus to the window, the only other widget that takes it.
void TForm1::StartTakesTheKeys() {
    if (startHoldsKeys_) return;
    startHoldsKeys_ = true;
    setFocusPolicy(Qt::NoFocus);
    button1_->setFocus(Qt::OtherFocusReason);
}

// Tab, Shift+Tab and the arrow keys on START would move the focus to the window.
bool TForm1::focusNextPrevChild(bool next) {
    if (startHoldsKeys_) return true;
    return QWidget::focusNextPrevChild(next);
}

void TForm1::keyPressEvent(QKeyEvent* e) {
    if (startHoldsKeys_ || watch_) return; // keys START does not use go nowhere
    // R on the title shows the best round kept; it never reaches the records reset.
    if (e->key() == Qt::Key_R) return WatchBestReplay();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // A key held down repeats: the question is asked once, at the first press. Keys that
    // reach the window before the open question has the focus ask nothing again.
    if (e->isAutoRepeat() || asking_) return;
    asking_ = true;
    Guarded([&] { FormKeyDown(enter ? kEnterKey : 0, game_.my, *this, *this); });
    asking_ = false;
}

TForm1::SaveOutcome TForm1::SaveRecords(std::string& why) {
    try {
        SaveRecord(recordsDir_, game_.my, recordFile_);
        return SaveOutcome::Saved;
    } catch (const ReportError& e) {
        why = e.what();
        return SaveOutcome::ReportFailed;
    } catch (const std::exception& e) {
        why = e.what();
        return SaveOutcome::Failed;
    }
}

void TForm1::RoundOver() {
    std::string why;
    if (SaveRecords(why) != SaveOutcome::Saved) ShowError(why);
    if (recorder_.Recording()) KeepReplay(recorder_.Finish(game_));
}

void TForm1::KeepReplays(const LcgRandom& rng) {
    replaySeed_ = &rng;
}

std::string TForm1::ReplayPath(const char* name) const {
    return recordsDir_ + "/dat/" + name;
}

// The two files are kept apart: one that cannot be written does not cost the other. A
// best replay that cannot be read has no score to beat, and the new round takes its place.
void TForm1::KeepReplay(const Replay& replay) {
    std::string failures;
    auto keep = [&](const char* name) {
        try {
            WriteReplayFile(ReplayPath(name), replay);
        } catch (const std::exception& e) {
            failures += (failures.empty() ? "" : "\n") + std::string(e.what());
        }
    };
    keep("last.rep");
    std::int64_t bestScore = -1;
    try {
        bestScore = ReadReplayFile(ReplayPath("best.rep")).end.score;
    } catch (const ReplayError&) {
    }
    if (replay.end.score > bestScore) keep("best.rep");
    if (!failures.empty()) ShowError("The round's replay was not kept: " + failures);
}

void TForm1::closeEvent(QCloseEvent* e) {
    // A window that only shows a replay never loaded the records: it has none to save.
    if (quitting_ || watchOnly_) return e->accept();
    std::string why;
    switch (SaveRecords(why)) {
    case SaveOutcome::Saved:
        return e->accept();
    case SaveOutcome::ReportFailed:
        QueueBox(BoxKind::ReportFailedOnClose, why);
        break;
    case SaveOutcome::Failed:
        // The records stay in memory and the game goes on; closing again tries again.
        QueueBox(BoxKind::SaveFailedOnClose, why);
        break;
    }
    e->ignore();
}

bool TForm1::WatchReplay(const std::string& path) {
    Replay replay;
    try {
        replay = ReadReplayFile(path);
    } catch (const ReplayError& e) {
        ShowError(e.what());
        return false;
    }
    CueSink& cues = *this; // cues wake the game timer, which looks after the sound
    Dialogs& boxes = *this;
    watch_ = std::make_unique<ReplayWatch>(
        std::move(replay), game_, cues, boxes,
        [this](const std::string& caption) { setWindowTitle(Q(kReplayCaption + caption)); });
    setWindowTitle(Q(kReplayCaption + path.substr(path.rfind('/') + 1)));
    cg_->Show(watch_->game().cg.Image());
    watchTimer_.start();
    return true;
}

// Nothing at all in its place means no best round yet, and R does nothing; anything else
// (a link that leads nowhere, a folder) is shown or said why it cannot be.
void TForm1::WatchBestReplay() {
    struct stat st {};
    if (::lstat(ReplayPath("best.rep").c_str(), &st) != 0 && errno == ENOENT) return;
    WatchReplay(ReplayPath("best.rep"));
}

// One recorded event per event of the timer: the round runs at the speed it was played.
void TForm1::OnWatchTimer() {
    bool more = false;
    Guarded([&] { more = watch_ && watch_->Step(); });
    cg_->update();
    if (!more) watchTimer_.stop(); // the round-end screen stays until START or the close
}

void TForm1::EndWatching() {
    watchTimer_.stop();
    cg_->Show(game_.cg.Image());
    watch_.reset();
    setWindowTitle(QString::fromUtf8(kStartCaption));
}

void TForm1::SetCaption(const std::string& caption) {
    setWindowTitle(Q(caption));
}

void TForm1::SetTitleTimerEnabled(bool enabled) {
    if (enabled)
        timer1_.start();
    else
        timer1_.stop();
}

void TForm1::ShowError(const std::string& message) {
    QueueBox(BoxKind::Error, message);
}

void TForm1::QueueBox(BoxKind kind, const std::string& text) {
    const PendingBox box{kind, text};
    if (openBox_ && openBoxContent_ == box) return;
    if (std::find(boxes_.begin(), boxes_.end(), box) != boxes_.end()) return;
    if (boxes_.size() >= kMostPendingBoxes) return;
    boxes_.push_back(box);
    QMetaObject::invokeMethod(this, &TForm1::ShowNextBox, Qt::QueuedConnection);
}

void TForm1::ShowNextBox() {
    if (openBox_ || boxes_.empty()) return;
    openBoxContent_ = boxes_.front();
    boxes_.pop_front();
    const BoxKind kind = openBoxContent_.kind;

    auto* box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(QString::fromUtf8(kApplicationTitle));
    box->setIcon(QMessageBox::Critical);
    QAbstractButton* quit = nullptr;
    switch (kind) {
    case BoxKind::Error:
        box->setText(Q(openBoxContent_.text));
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case BoxKind::SaveFailedOnClose: {
        box->setText(Q(openBoxContent_.text));
        box->setInformativeText(
            QStringLiteral("The records were not saved. Quit without saving, and lose the "
                           "rounds of this session, or keep the game open and close it "
                           "again once the problem is solved?"));
        quit = box->addButton(QStringLiteral("&Quit without saving"), QMessageBox::DestructiveRole);
        QPushButton* keep =
            box->addButton(QStringLiteral("&Keep the game open"), QMessageBox::RejectRole);
        box->setDefaultButton(keep);
        box->setEscapeButton(keep);
        break;
    }
    case BoxKind::ReportFailedOnClose:
        box->setIcon(QMessageBox::Warning);
        box->setText(Q(openBoxContent_.text));
        box->setInformativeText(
            QStringLiteral("The records were saved; only the results report could not be "
                           "written. The game closes now."));
        box->setStandardButtons(QMessageBox::Ok);
        break;
    }
    openBox_ = box;
    connect(box, &QMessageBox::finished, this, [this, box, kind, quit] {
        const bool quitChosen = quit && box->clickedButton() == quit;
        openBox_ = nullptr;
        BoxAnswered(kind, quitChosen);
        QMetaObject::invokeMethod(this, &TForm1::ShowNextBox, Qt::QueuedConnection);
    });
    box->show();
}

void TForm1::BoxAnswered(BoxKind kind, bool quit) {
    const bool closeNow =
        kind == BoxKind::ReportFailedOnClose || (kind == BoxKind::SaveFailedOnClose && quit);
    if (!closeNow) return;
    quitting_ = true;
    close();
}

// The reset question waits for its answer inside the key handler; no timer is held up
// by that, since the key handler is not a timer's.
bool TForm1::AskYesNo(const std::string& question) {
    return AskYesNoDefaultNo(this, QString::fromUtf8(kApplicationTitle), Q(question));
}

} // namespace dorobera
