#pragma once
// The numbers the whole game agrees on, each written once: the field, the sound
// channels and their rate, the round, the frame counter and the title lettering. The
// asset generator paints and sounds to the same numbers.

#include <cstdint>

namespace dorobera {

// The play field and every drawing layer, in pixels.
constexpr int kFieldWidth = 400;
constexpr int kFieldHeight = 300;

// Sound channels 0..5, one cue routine each.
constexpr int kChannels = 6;

// The rate every sound of the game is made at, and so the rate the mixer runs at: the
// cues need no resampling, and the mixer does half the work of a 44.1 kHz mix.
constexpr int kSoundRate = 22050;

// A round ends in the timer event whose second count passes this.
constexpr int kRoundSeconds = 60;

// The frame counter runs 0..kLastFrameCount and then starts again at 0.
constexpr std::int32_t kLastFrameCount = 999;
inline void AdvanceFrameCount(std::int32_t& frameCount) {
    if (++frameCount > kLastFrameCount) frameCount = 0;
}

// Top-left corner of every title lettering picture on the field.
constexpr int kLetteringX = 74;
constexpr int kLetteringY = 134;

} // namespace dorobera
