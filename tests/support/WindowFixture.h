#pragma once
// The fixture of the tests of the real window: a MainWindow over a private copy of the built
// program files, with a sound output that notes the cues, and the random source and the
// clock the test chooses; with the waits and the reads of the save file the tests share.

#include "app/SoundOutput.h"
#include "app/SystemClock.h"
#include "support/FakeHost.h"
#include "support/MainWindowProbe.h"
#include "support/WindowTestSupport.h"
#include "window/FieldView.h"
#include "window/MainWindow.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dorobera::test {

// Plays nothing; notes every cue, the start-up and shutdown the window drives, and
// whether the window holds or mutes the sound.
class RecordingSound : public SoundOutput {
  public:
    std::vector<Cue> cues;
    int startupOpens = 0, frees = 0;
    void PlaySound(SoundCue cue) override { cues.push_back(cue); }
    void OpenStartupWaves() override { ++startupOpens; }
    void FreeChannelWaves() override { ++frees; }
    bool held = false, muted = false;
    void Hold(bool h) override { held = h; }
    void Mute(bool m) override { muted = m; }
};

// `Generator` is what the game draws its random numbers from: ScriptedRandom where the
// test decides them, LcgRandom where the window keeps replays (they start from its state).
// `GameClock` is the time the game runs on. WaitFor gives up after `waitMs` unless the
// test says otherwise.
template <class Generator, class GameClock = SystemClock>
class WindowFixture : public ::testing::Test {
  protected:
    explicit WindowFixture(int waitMs = 5000) : waitMs_(waitMs) {}

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString();
        CopyProgramFiles(DOROBERA_BUILD_DIR, root);
    }

    // A window over the copy, not yet created.
    std::unique_ptr<MainWindow> NewForm() {
        return std::make_unique<MainWindow>(sound, rng, clock, root);
    }

    // A window created and shown, as the program opens it.
    std::unique_ptr<MainWindow> Open() {
        auto form = NewForm();
        form->FormCreate([] {});
        form->show();
        return form;
    }

    // Lets the event loop run until `pred` holds or `ms` have passed; the last answer.
    template <typename Pred> bool WaitFor(Pred pred, int ms = 0) const {
        return RunEventsUntil(pred, ms > 0 ? ms : waitMs_);
    }

    // START on `form`, a few droppings and the gas (unless `drop` is false), then the
    // rest of the round, until its end.
    void PlayARound(MainWindow& form, bool drop = true) {
        QTest::mouseClick(Probe(form).Button1(), Qt::LeftButton);
        for (int i = 0; drop && i < 4; ++i) {
            QTest::mousePress(Probe(form).cg(), Qt::LeftButton, {}, QPoint(200, 150));
            QTest::qWait(300 + 100 * i);
            QTest::mouseRelease(Probe(form).cg(), Qt::LeftButton, {}, QPoint(200, 150));
            QTest::qWait(100);
        }
        if (drop) QTest::mouseClick(Probe(form).cg(), Qt::RightButton, {}, QPoint(200, 150));
        ASSERT_TRUE(WaitFor([&] { return Probe(form).game().Stopped; }));
    }

    std::string Dat(const std::string& name) const { return root + "/dat/" + name; }

    // Line n (from 1) of the save file, without its line end.
    std::string SavedLine(int n) const {
        std::ifstream saved(Dat("my.dat"), std::ios::binary);
        std::string line;
        for (int i = 0; i < n; ++i)
            std::getline(saved, line);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

    QTemporaryDir dir;
    std::string root;
    RecordingSound sound;
    Generator rng;
    GameClock clock;

  private:
    int waitMs_;
};

} // namespace dorobera::test
