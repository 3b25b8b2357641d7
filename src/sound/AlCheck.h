#pragma once
// Turns a pending OpenAL error into the mixer's error.

namespace dorobera {

// Throws EWaveMixError naming `what` when the current context has an error pending.
void ThrowOnAlError(const char* what);

// Clears whatever error an earlier call left, so the next check reports only its own.
void ClearAlError();

} // namespace dorobera
