/*
 * Ties the game to Qt: timers, mouse, keys and the START button call game functions, and the game
 * calls back through the window's private overrides to set the caption, switch the title timer or
 * open a box. FormCreate loads the files and starts both timers, and FormDestroy stops them before
 * it frees the sprites. In between, handlers run inside Guarded, which turns an exception into an
 * error box. Drawing goes to the game's own canvas, and the timer handlers ask the field view to
 * repaint from it.
 */
#include "shell/TForm1.h"

#include "records/RecordFile.h"
#include "records/RecordsReset.h"
#include "render/Screens.h"
#include "shell/FieldView.h"
#include "shell/RoundClock.h"
#include "shell/StartUp.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace dorobera {

namespace {

// The height is the START button's top plus its own height: 304 + 29 = 333.
constexpr int kClientWidth = 401, kClientHeight = 333;
constexpr int kTimerInterval = 60;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// The window passes itself to host_, and game_ keeps a reference to host_, so host_ must stay
// declared before game_ in the class.
TForm1::TForm1(SoundOutput& sound, RandomSource& rng, Clock& clock, std::string programDir)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      sound_(sound), host_{clock, rng, sound, *this, *this}, game_(host_) {
    game_.ProgramDir = std::move(programDir);
    setWindowTitle(QString::fromUtf8(kStartCaption));
    setFixedSize(kClientWidth, kClientHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_QuitOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xd4, 0xd0, 0xc8));
    setPalette(pal);

    // Created with this window as parent, as the button is, so Qt deletes both and the destructor
    // has nothing to do.
    cg_ = new FieldView(
        game_.cg.Image(), [this](MouseButton b, bool pressed) { OnField(b, pressed); }, this);
    cg_->setGeometry(0, 0, kFieldWidth, kFieldHeight);

    button1_ = new QPushButton(QStringLiteral("START"), this);
    button1_->setGeometry(0, 304, 401, 29);
    button1_->setFont(GameFont(15, true));
    // Not a tab stop, so the window keeps the keys until START is clicked; once it holds
    // the focus, Enter presses it.
    button1_->setFocusPolicy(Qt::ClickFocus);
    button1_->setAutoDefault(true);
    connect(button1_, &QPushButton::clicked, this,
            [this] { Guarded([this] { Button1Click(game_); }); });

    timer3_.setInterval(kTimerInterval);
    timer1_.setInterval(kTimerInterval);
    timer3_.setTimerType(Qt::PreciseTimer);
    timer1_.setTimerType(Qt::PreciseTimer);
    connect(&timer3_, &QTimer::timeout, this, [this] { OnTimer3(); });
    connect(&timer1_, &QTimer::timeout, this, [this] { OnTimer1(); });
}

TForm1::~TForm1() = default;

// The generator is seeded and the files are loaded before the timers start, so no timer event runs
// on a half-loaded game.
void TForm1::FormCreate(const std::function<void()>& seedRandom) {
    sound_.OpenStartupWaves();
    seedRandom();
    LoadStartUpFiles(game_);
    timer3_.start();
    timer1_.start();
    setFocus();
}

// The timers stop first, so no later event can draw with sprites that are gone.
void TForm1::FormDestroy() {
    timer3_.stop();
    timer1_.stop();
    FreeSprites(game_);
    sound_.FreeChannelWaves();
}

void TForm1::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // On a free area of 1920 × 1040 at the origin, the centre is (959, 519) and half the window is
    // (200, 166), so it moves to (759, 353).
    move(area.center() - QPoint(width() / 2, height() / 2));
}

template <typename Handler> void TForm1::Guarded(Handler handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowError(e.what());
    } catch (...) {
        ShowError("Unexpected error");
    }
}

void TForm1::OnTimer3() {
    Guarded([this] {
        sound_.Pump();
        // Read before the event: if this event stops the round, the last screen still gets its
        // repaint.
        const bool running = game_.Stopped == 0;
        Timer3Timer(game_);
        if (running) cg_->update();
    });
}

void TForm1::OnTimer1() {
    // Also read beforehand, so the event that carries the count past 29 is still shown.
    const bool animating = game_.FrameCount < 30; // parked at 601 once the letters are in
    Guarded([this] { Timer1Timer(game_); });
    if (animating) cg_->update();
}

void TForm1::OnField(MouseButton button, bool pressed) {
    Guarded([&] { pressed ? cgMouseDown(game_, button) : cgMouseUp(game_, button); });
}

void TForm1::keyPressEvent(QKeyEvent* e) {
    // Qt reports the main Enter key and the keypad's as two different keys. Other keys are passed
    // on as 0.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    Guarded([&] { FormKeyDown(enter ? kEnterKey : 0, game_.my, sound_, *this); });
}

void TForm1::closeEvent(QCloseEvent* e) {
    try {
        SaveRecord(game_.ProgramDir, game_.my);
        // Reached only once SaveRecord has returned, so the window does not close on a failed
        // save.
        e->accept();
    } catch (const std::exception& err) {
        // The records stay in memory and the game goes on; closing again tries again.
        ShowError(err.what());
        e->ignore();
    }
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
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), Q(message),
                    QMessageBox::Ok, this);
    // Waits until the box is closed, but runs an event loop meanwhile, so the timers can still
    // fire behind it.
    box.exec();
}

// Yes is the default button, so Enter accepts; dismissing the box with Escape counts as No and
// returns false.
bool TForm1::AskYesNo(const std::string& question) {
    return QMessageBox::question(this, QString::fromUtf8(kApplicationTitle), Q(question),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace dorobera
