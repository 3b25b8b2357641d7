// The game on a real sound server: PulseAudio with a null sink, as a desktop's, lists the
// game's stream by the game's name, title and icon, as a game, so the volume mixer shows
// it and the server's policies (per-role volume, ducking) apply to it.

#include "GameOnScreen.h"

#include "app/Caption.h"

#include <signal.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <thread>

namespace e2e {
namespace {

class SoundServerOnScreen : public GameOnScreen {
  protected:
    void SetUp() override {
        const fs::path home = game_.Folder() / "pulse";
        fs::create_directories(home / "runtime");
        ::chmod((home / "runtime").c_str(), 0700);
        socket_ = (home / "native").string();
        server_.Start({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "-F",
                       "/dev/null", "--load=module-null-sink sink_name=recorded",
                       "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_},
                      (home / "server.log").string(),
                      {"HOME=" + home.string(), "XDG_RUNTIME_DIR=" + (home / "runtime").string(),
                       "PULSE_RUNTIME_PATH=" + (home / "runtime").string()});
        ASSERT_TRUE(WaitUntil(
            [&] { return Pactl({"info"}).find("Server String") != std::string::npos; }, 10s))
            << "no sound server";
    }

    std::string Pactl(const std::vector<std::string>& args) const {
        std::vector<std::string> argv{"env", "PULSE_SERVER=unix:" + socket_, "pactl"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunCommand(argv, 10s).out;
    }

    std::string socket_;
    ChildProcess server_;
};

// The stream's own properties, which the desktop's mixer and the server's policies read,
// not only those of the client behind it.
TEST_F(SoundServerOnScreen, TheStreamCarriesTheGamesNameIconAndRole) {
    game_.Launch({"SDL_AUDIODRIVER=pulseaudio", "PULSE_SERVER=unix:" + socket_});
    std::string streams;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return (streams = Pactl({"list", "sink-inputs"})).find("Sink Input") !=
                   std::string::npos;
        },
        20s))
        << "the game's sound never reached the server";
    const std::string program = dorobera::kProgramName;
    for (const std::string& property :
         {std::string("media.role = \"game\""), "application.name = \"" + program + "\"",
          "media.name = \"" + std::string(dorobera::kApplicationTitle) + "\"",
          "application.icon_name = \"" + program + "\""})
        EXPECT_NE(streams.find(property), std::string::npos) << property << " not in\n" << streams;
    game_.Process().Kill();
}

// What the game plays, recorded from the null sink's monitor while the title types
// itself in: its cues are heard, and a muted game plays its stream in silence. The
// title's last cue ends about two seconds after the start.
TEST_F(SoundServerOnScreen, TheTitlesCuesAreHeardUnlessMuted) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        bool heard;
    } cases[] = {{"plain", {}, true}, {"muted", {"--mute"}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path raw = game_.Folder() / (std::string(c.name) + ".raw");
        ChildProcess recorder;
        recorder.Start({"parec", "--raw", "--device=recorded.monitor", "--format=s16le",
                        "--rate=22050", "--channels=2", "--latency-msec=20", raw.string()},
                       (game_.Folder() / "parec.log").string(), {"PULSE_SERVER=unix:" + socket_});
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(raw) && fs::file_size(raw) > 0; }, 10s))
            << "nothing recorded";
        game_.Launch({"SDL_AUDIODRIVER=pulseaudio", "PULSE_SERVER=unix:" + socket_}, "", c.args);
        std::this_thread::sleep_for(3500ms); // the subject: what is heard meanwhile
        game_.Process().Kill();
        // Stopped as at a terminal, so it writes out what it holds.
        ::kill(recorder.Pid(), SIGINT);
        ASSERT_TRUE(recorder.WaitForExit(10s));
        const std::string bytes = ReadBytes(raw);
        ASSERT_GT(bytes.size(), 22050u * 4) << "less than a second recorded";
        int loudest = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            loudest =
                std::max(loudest, std::abs(int(std::int16_t(std::uint8_t(bytes[i]) |
                                                            std::uint8_t(bytes[i + 1]) << 8))));
        if (c.heard)
            EXPECT_GT(loudest, 1000) << "the title's cues were not heard";
        else
            EXPECT_LE(loudest, 0) << "a muted game was heard";
    }
}

} // namespace
} // namespace e2e
