#pragma once
// The main window: the play field, START, the two 60 ms timers and the error and
// question boxes. Every handler forwards to the game and reports what it throws;
// nothing escapes into Qt's event loop.

#include "gameplay/Charge.h"
#include "shell/Game.h"
#include "shell/QtHost.h"

#include <QTimer>
#include <QWidget>

class QPushButton;

namespace dorobera {

class FieldView;

inline constexpr const char* kApplicationTitle = "ぺるぷる5";
inline constexpr const char* kStartCaption = "ver1.1 (c)ぽてむ工房";

class TForm1 : public QWidget, private WindowControl, private Dialogs {
  public:
    TForm1(SoundOutput& sound, RandomSource& rng, Clock& clock, std::string programDir);
    ~TForm1() override;

    // Start-up, before the window is shown; shutdown, after the message loop.
    void FormCreate(const std::function<void()>& seedRandom);
    void FormDestroy();

    Game& game() { return game_; }
    FieldView* cg() const { return cg_; }
    QPushButton* Button1() const { return button1_; }
    QTimer& Timer1() { return timer1_; }
    QTimer& Timer3() { return timer3_; }

    // Places the window in the middle of its screen.
    void CentreOnScreen();

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void SetCaption(const std::string& caption) override;
    void SetTitleTimerEnabled(bool enabled) override;
    void ShowError(const std::string& message) override;
    bool AskYesNo(const std::string& question) override;

    template <typename Handler> void Guarded(Handler handler);
    void OnTimer3();
    void OnTimer1();
    void OnField(MouseButton button, bool pressed);

    SoundOutput& sound_;
    Host host_;
    Game game_;
    FieldView* cg_ = nullptr;
    QPushButton* button1_ = nullptr;
    QTimer timer3_;
    QTimer timer1_;
};

} // namespace dorobera
