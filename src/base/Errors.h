#pragma once
// The error the game reports in its error box: a start-up step, a title step or a
// close that failed. The message is UTF-8 and is shown to the player as it stands.

#include <stdexcept>
#include <string>

namespace dorobera {

class GameError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace dorobera
