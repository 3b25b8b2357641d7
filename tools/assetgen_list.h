#pragma once
// The files assetgen writes, as paths below the program folder: the one list that
// `assetgen --list` prints and the build takes its outputs from. It needs no Qt, so
// the build compiles and runs it alone when it is configured, before any generator
// exists.

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace assetgen {

// The icon sizes written into the freedesktop icon theme, smallest first.
inline constexpr int kIconSizes[] = {ASSETGEN_ICON_SIZES};
// The copy the window shows as its own icon: the largest.
inline constexpr int kWindowIconSize = kIconSizes[std::size(kIconSizes) - 1];

// Where the theme icon of one size goes, below the program folder; an install copies
// that tree as it is.
std::string IconThemeFile(int size);

// Every picture, window icon, sound and theme icon, once each. dat/my.dat is not among
// them: it holds the player's records once the game has run, and is written only when
// missing.
std::vector<std::string> OutputFiles();

// OutputFiles, one a line.
void PrintOutputFiles(std::FILE* out);

} // namespace assetgen
