#pragma once
// The root of every error the game raises: a picture, a wave, the save file or the
// report that failed. The window reports each one in its error box, in the player's
// language (message()); what() is the same text in English.

#include "base/Message.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace dorobera {

class GameError : public std::runtime_error {
  public:
    explicit GameError(Message message)
        : std::runtime_error(message.English()), message_(std::move(message)) {}
    // A template marked with QT_TRANSLATE_NOOP and its arguments, as for Message.
    template <class... Args>
    explicit GameError(const char* source, Args&&... args)
        : GameError(Message(source, std::forward<Args>(args)...)) {}

    const Message& message() const noexcept { return message_; }

  private:
    Message message_;
};

// What an error says to the player: the game's own message, or the words of whatever
// else was thrown (memory, a library), as they stand.
inline Message MessageOf(const std::exception& e) {
    if (const auto* own = dynamic_cast<const GameError*>(&e)) return own->message();
    return Message::Verbatim(e.what());
}

} // namespace dorobera
