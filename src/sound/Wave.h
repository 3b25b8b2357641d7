#pragma once
// A handle to one wave held by the mixer. Handles are never reused, so a freed
// handle is recognised as such instead of reaching some later wave.

#include <cstdint>

namespace dorobera {

enum class Wave : std::uint32_t {};

constexpr Wave kNoWave{}; // the empty handle

} // namespace dorobera
