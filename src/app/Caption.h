#pragma once
// The names the game shows on its windows.

#include "base/Message.h"
#include "base/ProgramName.h"

namespace dorobera {

// The application's title: the taskbar's name for the game and every box's caption.
inline constexpr const char* kApplicationTitle = "ぺるぷる5";
// The main window's caption until a round runs, with the maker's mark.
inline constexpr const char* kStartCaption = "ver1.1 (c)ぽてむ工房";
// The caption while a replay is shown, %1 the replay's own: a message template, shown in
// the player's language.
inline constexpr const char* kReplayCaption = QT_TRANSLATE_NOOP("Message", "Replay: %1");

// The caption on the round-end screen of a daily round, %1 its day: whether it counted for
// the day or was practice.
inline constexpr const char* kDailyCountedCaption =
    QT_TRANSLATE_NOOP("Message", "Daily round %1: counted");
inline constexpr const char* kDailyPracticeCaption =
    QT_TRANSLATE_NOOP("Message", "Daily round %1: practice");

} // namespace dorobera
