#pragma once
// The root of every error the game raises: a picture, a wave, the save file or the
// report that failed. The window reports each one in its error box; the message is
// UTF-8 and is shown to the player as it stands.

#include <stdexcept>
#include <string>

namespace dorobera {

class GameError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace dorobera
