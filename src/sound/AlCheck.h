#pragma once
// Turns a pending OpenAL error into the mixer's error.

#include "base/Message.h"

namespace dorobera {

// Throws EWaveMixError naming `what` (a message template: "starting a channel") when the
// current context has an error pending.
void ThrowOnAlError(const char* what);

// Clears whatever error an earlier call left, so the next check reports only its own.
void ClearAlError();

} // namespace dorobera
