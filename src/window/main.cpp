// Program entry: the sound device opens while the toolkit starts and the window is
// built, then the window shows and the message loop runs.

#include "app/Caption.h"
#include "app/CommandLine.h"
#include "app/DailyScores.h"
#include "app/DailyTerms.h"
#include "app/HallCheck.h"
#include "app/MixerSound.h"
#include "app/Places.h"
#include "app/ReplayCheck.h"
#include "app/Settings.h"
#include "app/ShareLine.h"
#include "app/SystemClock.h"
#include "app/Translations.h"
#include "app/Zoom.h"
#include "base/Assets.h"
#include "base/Random.h"
#include "records/RecordsLock.h"
#include "window/CloseOnSignal.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPixmapCache>
#include <QScreen>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <future>
#include <string>
#include <unistd.h>
#include <vector>

using namespace dorobera;

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Start)
};

constexpr int kStylePictureCacheKb = 256;

// A start that plays prints nothing, so the command line is first read with no
// application at all. Only --help, --version and the option errors are read again to be
// said, in the player's language and with no display needed: under a plain application,
// for the translations. It gets a copy of the arguments, which it may shorten, so nothing
// after it misses one; the copy names the program as a player types it, for the help's
// usage line.
CommandLine ReadOptions(int argc, char** argv) {
    if (const CommandLine quiet = ReadCommandLine(argc, argv, nullptr, nullptr); quiet.play)
        return quiet;
    std::vector<char*> copy(argv, argv + argc + 1);
    std::string name = kProgramName;
    copy[0] = name.data();
    int count = argc;
    QCoreApplication reading(count, copy.data());
    const Translations translations;
    return ReadCommandLine(argc, argv, stdout, stderr);
}

// Before the window exists: the box for the player, the same words for a terminal.
void Fatal(const QString& message) {
    std::fprintf(stderr, "dorobera: %s\n", qPrintable(message));
    QMessageBox::critical(nullptr, QString::fromUtf8(kApplicationTitle), message);
}

// No window and no sound device: the drawing needs fonts, which need a QGuiApplication,
// and the offscreen platform gives one without a display.
int VerifyReplay(int argc, char** argv, const std::string& path) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const Translations translations;
    const Places places =
        FindPlaces(ProgramFolder(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return VerifyReplayCommand(path, places.dataDir, stdout, stderr);
}

// A replay written as a video, with no window and no sound device: by dorobera-export,
// which alone loads FFmpeg's libraries, in this process's place, with the same command
// line. Returns only when it cannot be run.
int ExportCommand(char** argv) {
    const std::string program = ExportProgramPath(ProgramFolder());
    execv(program.c_str(), argv);
    const int code = errno;
    std::fprintf(stderr, "dorobera: %s: %s\n", program.c_str(), std::strerror(code));
    return 1;
}

// The hall of fame for scripts, with no display: an entry whose verdict no longer stands
// is played again first, which needs the fonts, as --verify-replay does.
int ScoresCommand(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const Translations translations;
    const Places places =
        FindPlaces(ProgramFolder(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return PrintScores(places.recordsDir, places.dataDir, stdout, stderr);
}

// The daily table for scripts: read only, no lock, no display.
int DailyScoresCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Translations translations;
    const Places places =
        FindPlaces(ProgramFolder(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return PrintDailyScores(places.recordsDir, stdout, stderr);
}

// Whether a replay is the daily round a share line names: played headless, as
// --verify-replay plays it.
int CheckShare(int argc, char** argv, const CommandLine& options) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const Translations translations;
    const Places places =
        FindPlaces(ProgramFolder(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return CheckShareCommand(options.shareLine, options.shareReplay, places.dataDir, stdout);
}

// A day still to come has no round: said as an option refused is.
int RefuseDailyDate(int argc, char** argv, const Message& why) {
    QCoreApplication app(argc, argv);
    const Translations translations;
    std::fprintf(stderr, "dorobera: %s\n", qPrintable(Translated(why)));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine options = ReadOptions(argc, argv);
    if (!options.play) return options.exitCode;
    if (!options.verifyReplay.empty()) return VerifyReplay(argc, argv, options.verifyReplay);
    if (!options.shareReplay.empty()) return CheckShare(argc, argv, options);
    if (options.dailyDate)
        if (const Message why = DailyDateRefusal(*options.dailyDate, UtcDateOf(WallSecondsNow()));
            !why.Empty())
            return RefuseDailyDate(argc, argv, why);
    if (options.scores && options.daily) return DailyScoresCommand(argc, argv);
    if (options.scores) return ScoresCommand(argc, argv);
    if (!options.exportReplay.empty()) return ExportCommand(argv);
    // SDL's dummy driver: the game runs and mixes as usual, and nothing is heard.
    if (options.silent) setenv("SDL_AUDIODRIVER", "dummy", 1);
    // PulseAudio's clients take their properties from the environment, and the server
    // gives a stream those of its client that the stream does not set itself: so the
    // game's icon and role reach its stream. (SDL passes the role only to PipeWire.)
    const StreamIdentity stream = GameStream();
    setenv("PULSE_PROP_application.icon_name", kProgramName, 0);
    setenv("PULSE_PROP_media.role", stream.role.c_str(), 0);
    // Past a file-size limit a write should fail like a full disk, not kill the game in the
    // middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
    // The sound system starts here, before the toolkit reaches the session's message bus
    // (SDL reaches it too). The device takes about as long to open as the toolkit takes to
    // start: both at once. The mixer is then used from this thread; the device has its own.
    std::exception_ptr soundFailure;
    try {
        WaveMix::StartSystem(stream);
    } catch (const EWaveMixError&) {
        soundFailure = std::current_exception();
    }
    std::future<std::unique_ptr<WaveMix>> openingSound =
        std::async(std::launch::async, [stream, soundFailure] {
            if (soundFailure) std::rethrow_exception(soundFailure);
            return WaveMix::Open(stream);
        });
    QApplication app(argc, argv);
    // The style keeps a picture of each state of a button it paints, as large as the
    // button: a few kB for START at zoom 1, but some 400 kB a state at zoom 3 and more
    // beyond, held for a press now and then. The cache holds this much in all, and a
    // picture larger than that is painted afresh each time.
    QPixmapCache::setCacheLimit(kStylePictureCacheKb);
    const Translations translations; // before the first box
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    // Docks group the window with the menu entry of that name.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kProgramName));
    const Places places =
        FindPlaces(ProgramFolder(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const bool watching = !options.watchReplay.empty();
    if (watching) {
        // Only shown, never played: the records are neither read nor written, so the
        // replay can be watched beside a game in play.
        try {
            ReadReplayFile(options.watchReplay);
        } catch (const ReplayError& e) {
            Fatal(Translated(e.message()));
            return 1;
        }
    } else if (const Message why = PrepareRecords(places); !why.Empty()) {
        std::fprintf(stderr, "dorobera: %s\n", qPrintable(Translated(why)));
    }

    // Two copies on one save file would each overwrite the other's rounds.
    RecordsLock recordsLock(places.recordsDir);
    if (!watching && !recordsLock.TryLock()) {
        Fatal(Translated(recordsLock.Refusal()));
        return 1;
    }

    // The window is built while the device may still be opening; nothing plays before
    // Open().
    MixerSound sound(std::move(openingSound), places.dataDir + kSoundFolder);
    LcgRandom rng;
    SystemClock clock;
    MainWindow form(sound, rng, clock, places.dataDir, places.recordsDir);
    try {
        sound.Open();
    } catch (const std::exception& e) {
        // Without an output device there is no game: say why before the window is shown.
        Fatal(Texts::tr("Cannot open the sound output: %1\n\nTo play without sound, start the "
                        "game as \"dorobera --silent\" (or with SDL_AUDIODRIVER=dummy in its "
                        "environment).")
                  .arg(Translated(MessageOf(e))));
        return 1;
    }
    // The player's last choices, unless the command line says otherwise; kept as they
    // change.
    SettingsFile settings(SettingsPath(), stderr);
    const PlayerSettings choices = settings.Loaded();
    const QScreen* screen = QGuiApplication::primaryScreen();
    form.SetZoom(options.zoom ? options.zoom
                              : choices.zoom.value_or(
                                    screen ? DefaultZoom(screen->availableGeometry().size()) : 1));
    form.SetMuted(options.mute || choices.mute);
    if (!choices.name.empty()) form.hall().SetPlayerName(choices.name);
    form.KeepChoicesIn(settings);
    form.UsePads(PadMappingsPath(), choices.rumble && !options.noRumble);
    if (watching) {
        form.FormCreateToWatch();
        form.WatchReplay(options.watchReplay);
    } else {
        form.FormCreate([&] { rng.Seed(MillisecondsSinceMidnightUtc()); });
        form.KeepReplays(rng);
    }
    form.CentreOnScreen();
    form.show();
    if (choices.fullScreen) form.SetFullScreen(true);
    if (options.daily && !watching) {
        // A date of today is today's round, which may count; an earlier one is practice.
        const DayDate today = UtcDateOf(WallSecondsNow());
        form.StartDaily(options.dailyDate && *options.dailyDate < today ? options.dailyDate
                                                                        : std::nullopt);
    }
    CloseOnSignal closeOnSignal([&form] {
        if (form.isVisible()) form.close();
    });
    const int status = app.exec();
    form.FormDestroy();
    return status;
}
