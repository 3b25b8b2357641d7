#include "window/PadRoom.h"

#include <cstdio>
#include <utility>

namespace dorobera {

namespace {

constexpr char kInputDevices[] = "/dev/input";
// How long the game timer goes on reading after the devices changed: a device node
// appears before SDL may open it.
constexpr std::chrono::seconds kLookAfterChange{3};

} // namespace

PadRoom::PadRoom(QObject& owner, std::function<void()> wake) : wake_(std::move(wake)) {
    QObject::connect(&devices_, &QFileSystemWatcher::directoryChanged, &owner, [this] {
        lookUntil_ = std::chrono::steady_clock::now() + kLookAfterChange;
        wake_();
    });
}

void PadRoom::Start(const std::string& mappingsFile) {
    if (pads_) return;
    pads_ = GamePads::Start(mappingsFile, stderr);
    if (!pads_) return;
    devices_.addPath(QString::fromLatin1(kInputDevices));
    // The pads plugged in already are found on the first read.
    lookUntil_ = std::chrono::steady_clock::now() + kLookAfterChange;
    wake_();
}

void PadRoom::Felt(const SoundCue& cue) {
    if (!pads_ || !rumble_) return;
    if (const std::optional<PadPulse> pulse = PulseFor(cue)) pads_->Rumble(*pulse);
}

std::vector<PadEvent> PadRoom::Read() {
    return pads_ ? pads_->Read() : std::vector<PadEvent>{};
}

bool PadRoom::WantsTurns() const {
    return pads_ && (pads_->AnyPad() || std::chrono::steady_clock::now() < lookUntil_);
}

} // namespace dorobera
