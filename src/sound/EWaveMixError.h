#pragma once
// The mixer's one error: a device that will not open, a wave file it cannot take,
// a bad handle or channel, a full queue. The message says which, in plain English.

#include <stdexcept>
#include <string>

namespace dorobera {

class EWaveMixError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace dorobera
