#pragma once
// The names the game shows on its windows.

namespace dorobera {

// The application's title: the taskbar's name for the game and every box's caption.
inline constexpr const char* kApplicationTitle = "ぺるぷる5";
// The main window's caption until a round runs, with the maker's mark.
inline constexpr const char* kStartCaption = "ver1.1 (c)ぽてむ工房";
// In front of the caption while a replay is shown.
inline constexpr const char* kReplayCaption = "Replay: ";

} // namespace dorobera
