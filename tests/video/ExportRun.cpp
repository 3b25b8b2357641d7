/*
 * Runs the built game or an FFmpeg tool as a child process and turns what it leaves into values a
 * test can compare. Everything goes through RunProgram, which sends the child's output to files,
 * so no pipe can fill up and stall it. Export reports a failure through the status it returns,
 * since refusals are tested too. The readers go through MustRun, which throws when a tool fails,
 * and then unpack its raw bytes or JSON.
 */
#include "ExportRun.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace dorobera::test {

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// mkstemp fills in the X's within the string and creates the file, so the name is taken from then
// on. The caller has to remove the file.
std::string TempName(const char* what) {
    std::string name = (std::filesystem::temp_directory_path() / "dorobera-run-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw std::runtime_error(std::string("no temporary file for ") + what);
    ::close(fd);
    return name;
}

std::string MustRun(const std::vector<std::string>& argv) {
    const std::string out = TempName("a tool's output");
    const ProgramRun run = RunProgram(argv, {}, out);
    std::string bytes = ReadAll(out);
    // Removed before the status is looked at, so that a failed tool leaves no file either.
    std::filesystem::remove(out);
    if (run.status != 0) {
        std::string why = argv[0];
        why.append(" failed: ").append(run.err);
        throw std::runtime_error(why);
    }
    return bytes;
}

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::string& out) {
    const std::string errFile = TempName("the standard error");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_TRUNC,
                                     0600);
    // The added entries come before the inherited ones: glibc's getenv returns the first match, so
    // they win over a variable of the same name in the test's own environment.
    std::vector<std::string> environment(env);
    for (char** e = environ; *e != nullptr; ++e)
        environment.emplace_back(*e);
    // These hold pointers into the strings of `argv` and `environment`, so neither vector may
    // change before the spawn.
    std::vector<char*> args, envs;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : environment)
        envs.push_back(const_cast<char*>(e.c_str()));
    envs.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns an error number instead of setting errno. When it fails there is
    // nothing to wait for and the status stays -1.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envs.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    if (spawned == 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A program ended by SIGKILL (9) gives 137, which cannot be taken for the exit codes 1 and
        // 2 that the tests expect.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    run.err = ReadAll(errFile);
    // Qt's word on a machine with no runtime folder (as under ctest) is none of the game's.
    const std::string qtNote = "QStandardPaths: XDG_RUNTIME_DIR not set";
    // Erases through the end of that line. Without a newline npos + 1 wraps to 0 and nothing is
    // erased.
    if (run.err.starts_with(qtNote)) run.err.erase(0, run.err.find('\n') + 1);
    std::filesystem::remove(errFile);
    return run;
}

ProgramRun Export(const std::string& replay, const std::string& video,
                  const std::vector<std::string>& extra, const std::vector<std::string>& prefix) {
    // The order matters: the prefix command must come first to start the program, and the options
    // go before --export and its two paths. The fixed locale keeps messages, the system's own
    // among them, the same on any machine.
    std::vector<std::string> argv(prefix);
    argv.push_back(std::string(DOROBERA_BUILD_DIR) + "/dorobera");
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.insert(argv.end(), {"--export", replay, video});
    return RunProgram(argv, {"LC_ALL=C.UTF-8", "LANGUAGE="});
}

// Output that is not valid JSON gives an empty object, so a test sees missing fields and not an
// exception.
QJsonObject Probe(const std::string& video) {
    const std::string json = MustRun({"ffprobe", "-v", "error", "-count_frames", "-show_streams",
                                      "-show_format", "-of", "json", video});
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

std::vector<std::string> Codecs(const QJsonObject& probe) {
    std::vector<std::string> codecs;
    for (const QJsonValue& s : probe["streams"].toArray())
        codecs.push_back(s["codec_name"].toString().toStdString());
    return codecs;
}

std::vector<QImage> DecodePictures(const std::string& video, const std::vector<int>& frames,
                                   int width, int height) {
    // Frames 0 and 7 become eq(n\,0)+eq(n\,7): the sum is non-zero for a wanted picture, and the
    // backslash keeps the comma from ending the filter. Pictures come out in the video's order, a
    // repeated number once, so `frames` should be ascending and without repeats.
    std::string select;
    for (const int n : frames)
        select.append(select.empty() ? "" : "+")
            .append("eq(n\\,")
            .append(std::to_string(n))
            .append(")");
    const std::string bytes =
        MustRun({"ffmpeg", "-v", "error", "-i", video, "-vf", "select=" + select, "-vsync", "0",
                 "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    const std::size_t each = std::size_t(width) * std::size_t(height) * 3;
    std::vector<QImage> pictures;
    // A picture cut short at the end is dropped, and a number past the video's end yields none, so
    // callers must compare the count with what they asked for.
    for (std::size_t at = 0; at + each <= bytes.size(); at += each) {
        QImage picture(width, height, QImage::Format_RGB888);
        // Copied row by row because QImage pads its rows to 4 bytes: a width of 401 takes 1203
        // bytes here but 1204 in the image.
        for (int y = 0; y < height; ++y)
            std::copy_n(bytes.data() + at + std::size_t(y) * std::size_t(width) * 3,
                        std::size_t(width) * 3, picture.scanLine(y));
        pictures.push_back(picture);
    }
    return pictures;
}

std::vector<std::int16_t> DecodeSound(const std::string& video, int rate) {
    const std::string bytes = MustRun({"ffmpeg", "-v", "error", "-i", video, "-vn", "-f", "s16le",
                                       "-ac", "1", "-ar", std::to_string(rate), "-"});
    std::vector<std::int16_t> samples(bytes.size() / 2);
    // The bytes are taken as they are, so this relies on a little-endian machine, like the s16le
    // asked for.
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
}

double Psnr(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    if (x.size() != y.size()) return 0;
    double squares = 0;
    for (int row = 0; row < x.height(); ++row) {
        const std::uint8_t* p = x.constScanLine(row);
        const std::uint8_t* q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 3; ++i)
            squares += double(p[i] - q[i]) * double(p[i] - q[i]);
    }
    if (squares == 0) return std::numeric_limits<double>::infinity();
    // The mean is over the three channels of each pixel. If every channel is off by 2, it is 4 and
    // the result about 42.1 dB.
    const double mean = squares / (double(x.width()) * x.height() * 3);
    return 10 * std::log10(255.0 * 255.0 / mean);
}

} // namespace dorobera::test
