#pragma once
// The program's name: its command, its folders, its lock file's holder line, and how the
// desktop lists it.

namespace dorobera {

inline constexpr const char* kProgramName = "dorobera";

} // namespace dorobera
