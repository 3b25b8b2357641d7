#pragma once
// The mixer's one error: a device that will not open, a wave file it cannot take,
// a bad handle or channel, a full queue. The message says which.

#include "base/Errors.h"

namespace dorobera {

class EWaveMixError : public GameError {
  public:
    using GameError::GameError;
};

} // namespace dorobera
