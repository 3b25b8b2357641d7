/*
 * Reads OpenAL's error flag and turns it into a translatable EWaveMixError; clearing the flag
 * before a call and checking it afterwards ties an error to that call.
 */
#include "sound/AlCheck.h"

#include "sound/EWaveMixError.h"

#include <AL/al.h>

#include <string>

namespace dorobera {

namespace {

const char* AlErrorName(ALenum error) {
    switch (error) {
    case AL_INVALID_NAME:
        return QT_TRANSLATE_NOOP("Message", "invalid name");
    case AL_INVALID_ENUM:
        return QT_TRANSLATE_NOOP("Message", "invalid enum");
    case AL_INVALID_VALUE:
        return QT_TRANSLATE_NOOP("Message", "invalid value");
    case AL_INVALID_OPERATION:
        return QT_TRANSLATE_NOOP("Message", "invalid operation");
    case AL_OUT_OF_MEMORY:
        return QT_TRANSLATE_NOOP("Message", "out of memory");
    default:
        return QT_TRANSLATE_NOOP("Message", "unknown error");
    }
}

} // namespace

void ThrowOnAlError(const char* what) {
    // Reading the flag also resets it, so an error thrown here is not reported a second time by
    // the next check.
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "%1 failed: OpenAL %2"), Message(what),
                            Message(AlErrorName(error)));
}

void ClearAlError() {
    (void)alGetError();
}

} // namespace dorobera
