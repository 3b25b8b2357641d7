#pragma once
// The main window's size and place: the whole window drawn at a whole factor (1 to 8)
// without touching the game; in full screen the largest factor that fits, the client
// centred on black, and the window's factor and place back on leaving it. The zoom and
// full screen are the player's choices, kept in the settings as they change. While a
// replay is shown the client is taller by the timeline strip under the field.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QTimer>

#include <optional>

class QPushButton;
class QWidget;

namespace dorobera {

class FieldView;
class PlayerChoices;
class TimelineStrip;

class WindowScale : public QObject {
  public:
    // Lays out `field`, `timeline` and `start` in `window`, whose moves, sizes and state
    // changes it watches from now on; `choices` holds the zoom and full screen.
    WindowScale(QWidget& window, FieldView& field, TimelineStrip& timeline, QPushButton& start,
                PlayerChoices& choices);

    // A factor the screen cannot take, asked for by the player, the command line or the
    // last run, is lowered to the largest it takes; the window then stands wholly on its
    // screen.
    void SetZoom(int zoom);
    int Zoom() const;
    void SetFullScreen(bool on);
    bool FullScreen() const;

    // The timeline strip shown under the field, the window grown by its height (at the
    // zoom), or hidden and the window back to its size; it stays wholly on its screen.
    void ShowTimeline(bool shown);
    bool TimelineShown() const { return timelineShown_; }

    // Places the window in the middle of its screen.
    void CentreOnScreen();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void ApplyLayout();
    void KeepOnScreen();
    void ShowAsChosen();
    void StateChangeReported();

    QWidget& window_;
    FieldView& field_;
    TimelineStrip& timeline_;
    QPushButton& start_;
    PlayerChoices& choices_;
    bool timelineShown_ = false;
    bool shownFullScreen_ = false; // as last asked of the window system
    bool stateChanging_ = false;   // that change is not yet reported through
    QTimer stateWait_;
    QPoint windowPlace_;              // where the window stood before full screen
    QMargins frameMargins_;           // the window manager's frame around it there
    std::optional<QPoint> returning_; // the place asked for on leaving full screen, until reached
};

} // namespace dorobera
