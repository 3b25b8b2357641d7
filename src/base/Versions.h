#pragma once
// What a replay names so that a later program knows what it can still check of it: the
// version of the rules that made its round, and of the pictures that drew its frames.

#include <cstdint>

namespace dorobera {

// The rules of a round: what its events make of it, every score and record included.
// Raise it with any change that makes the same START state and the same events end in
// another score, hi-score, best pierce chain or best combo, or end the round at another
// event: a replay of other rules can no longer be checked. A change of the pictures alone
// does not raise it.
constexpr std::uint16_t kRulesVersion = 1;

// The pictures of a round: every pixel of every frame. Raise it with any change that
// draws a frame of the same round otherwise (a sprite, a font, a colour, a text, the
// drawing code); a replay of an earlier picture version is still checked by its rules,
// with its round-end screen left uncompared.
//   1  the pictures replays were first recorded with
//   2  bold texts bold at every size (TIME UP among them)
constexpr std::uint16_t kPictureVersion = 2;

} // namespace dorobera
