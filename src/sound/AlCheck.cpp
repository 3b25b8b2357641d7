#include "sound/AlCheck.h"

#include "sound/EWaveMixError.h"

#include <AL/al.h>

#include <string>

namespace dorobera {

namespace {

const char* AlErrorName(ALenum error) {
    switch (error) {
    case AL_INVALID_NAME:
        return "invalid name";
    case AL_INVALID_ENUM:
        return "invalid enum";
    case AL_INVALID_VALUE:
        return "invalid value";
    case AL_INVALID_OPERATION:
        return "invalid operation";
    case AL_OUT_OF_MEMORY:
        return "out of memory";
    default:
        return "unknown error";
    }
}

} // namespace

void ThrowOnAlError(const char* what) {
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        throw EWaveMixError(std::string(what) + " failed: OpenAL " + AlErrorName(error));
}

void ClearAlError() {
    (void)alGetError();
}

} // namespace dorobera
