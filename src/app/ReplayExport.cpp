#include "app/ReplayExport.h"

#include "app/ReplayTape.h"
#include "base/GameRules.h"
#include "video/VideoWriter.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace dorobera {

namespace {

// Each field pixel a zoom x zoom square, as RGB bytes.
class Enlarger {
  public:
    explicit Enlarger(int zoom) : zoom_(zoom) {}
    int Width() const { return kFieldWidth * zoom_; }
    int Height() const { return kFieldHeight * zoom_; }
    int Stride() const { return Width() * 3; }

    const std::uint8_t* Of(const QImage& picture) {
        rgb_ = picture.convertToFormat(QImage::Format_RGB888);
        out_.resize(std::size_t(Stride()) * std::size_t(Height()));
        for (int y = 0; y < kFieldHeight; ++y) {
            const std::uint8_t* from = rgb_.constScanLine(y);
            std::uint8_t* row = out_.data() + std::size_t(y * zoom_) * std::size_t(Stride());
            std::uint8_t* to = row;
            for (int x = 0; x < kFieldWidth; ++x, from += 3)
                for (int k = 0; k < zoom_; ++k, to += 3)
                    to[0] = from[0], to[1] = from[1], to[2] = from[2];
            for (int k = 1; k < zoom_; ++k)
                std::copy(row, row + Stride(), row + std::size_t(k) * std::size_t(Stride()));
        }
        return out_.data();
    }

  private:
    int zoom_;
    QImage rgb_;
    std::vector<std::uint8_t> out_;
};

struct FirstLook {
    int turns = 0;
    ColourCount colours;
};

// The round played once to count the turns of its game timer, and its colours for a
// palette.
FirstLook LookThrough(const Replay& replay, const std::string& dataDir, bool colours) {
    FirstLook look;
    ReplayTape tape(replay, dataDir, false);
    QImage rgb;
    const auto count = [&] {
        if (!colours) return;
        rgb = tape.Picture().convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < rgb.height(); ++y)
            look.colours.Add(rgb.constScanLine(y), rgb.width());
    };
    while (tape.NextTurn())
        count();
    count(); // the round-end screen
    look.turns = tape.Turns();
    return look;
}

// The video's time: picture k comes at k / 20 s, turn n of the game timer at n x 60 ms.
// The round lasts its turns, then the hold; a picture begun is a picture whole.
int PictureCount(int turns) {
    const long long ms =
        (long long)turns * kGameTimerMilliseconds + (long long)kExportHoldSeconds * 1000;
    return int((ms * kExportFramesPerSecond + 999) / 1000);
}

// The turns that had come by picture k (one more than the round has: its end has come).
long long TurnsBy(long long k) {
    return k * 1000 / ((long long)kExportFramesPerSecond * kGameTimerMilliseconds) + 1;
}

long long PictureSoundFrame(long long k) {
    return k * kSoundRate / kExportFramesPerSecond;
}

} // namespace

ExportStopped::ExportStopped()
    : GameError(QT_TRANSLATE_NOOP("Message", "The export was stopped; no file was written")) {}

void ExportReplay(const Replay& replay, const std::string& dataDir, const std::string& out,
                  int zoom, const ExportProgress& progress) {
    const VideoFormat* format = FormatOfPath(out);
    if (format == nullptr)
        throw VideoError(QT_TRANSLATE_NOOP("Message", "%1: the name of a video ends in one of %2"),
                         out, std::string(KnownSuffixes()));
    if (Message missing = MissingEncoder(*format); !missing.Empty()) throw VideoError(missing);
    if (Message refusal = OutputRefusal(out); !refusal.Empty()) throw VideoError(refusal);

    FirstLook look = LookThrough(replay, dataDir, format->palette);
    std::optional<Palette> palette;
    if (format->palette) palette.emplace(look.colours);
    const int turns = look.turns;
    const int total = PictureCount(turns);
    const long long soundTotal = TurnSoundFrame(turns) + (long long)kExportHoldSeconds * kSoundRate;

    OutputFile file(out);
    Enlarger enlarge(zoom);
    VideoWriter writer(*format, file,
                       {.width = enlarge.Width(),
                        .height = enlarge.Height(),
                        .framesPerSecond = kExportFramesPerSecond,
                        .sampleRate = kSoundRate},
                       palette ? &*palette : nullptr);
    ReplayTape tape(replay, dataDir, writer.HasSound());
    const auto soundTo = [&](long long end) {
        const std::vector<std::int16_t>& sound = tape.SoundUntil(end);
        writer.AddSound(sound.data(), int(sound.size() / 2));
    };
    long long ran = 0; // turns run, and the round's end once it has come
    for (int k = 0; k < total; ++k) {
        for (const long long due = TurnsBy(k); ran < due && ran <= turns; ++ran) {
            // The sound up to the turn's instant first, so that its cues start there.
            soundTo(TurnSoundFrame(ran));
            tape.NextTurn(); // once past the last turn: the inputs recorded after it
        }
        writer.AddPicture(enlarge.Of(tape.Picture()), enlarge.Stride());
        soundTo(
            std::min(PictureSoundFrame(k + 1), ran <= turns ? TurnSoundFrame(ran) : soundTotal));
        if (progress && !progress(k + 1, total)) throw ExportStopped();
    }
    soundTo(soundTotal);
    writer.Finish();
    file.Commit();
}

} // namespace dorobera
