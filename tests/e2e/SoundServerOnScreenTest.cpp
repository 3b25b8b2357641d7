// The game on a real sound server: PulseAudio with a null sink, as a desktop's, lists the
// game's stream by the game's name and icon, as a game, so the volume mixer shows it.

#include "GameOnScreen.h"

#include <sys/stat.h>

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

TEST_F(SoundServerOnScreen, TheStreamCarriesTheGamesNameIconAndRole) {
    game_.Launch({"ALSOFT_DRIVERS=pulse", "PULSE_SERVER=unix:" + socket_});
    std::string streams;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return (streams = Pactl({"list", "sink-inputs"})).find("Sink Input") !=
                   std::string::npos;
        },
        20s))
        << "the game's sound never reached the server";
    EXPECT_NE(streams.find("application.name = \"dorobera\""), std::string::npos) << streams;
    EXPECT_NE(streams.find("application.icon_name = \"dorobera\""), std::string::npos) << streams;
    const std::string clients = Pactl({"list", "clients"});
    EXPECT_NE(clients.find("media.role = \"game\""), std::string::npos) << clients;
    game_.Process().Kill();
}

} // namespace
} // namespace e2e
