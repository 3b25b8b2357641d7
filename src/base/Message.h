#pragma once
// A text for the player made where Qt is not at hand (the files, the sound, the records,
// the replays): an English template, marked for Qt Linguist, and what fills its places
// %1 to %9. Nothing here translates. The window puts each template through its
// translator when it shows the text (Render), so the player reads it in their own
// language; English() is the same text in English, for the terminal, logs and tests.
// An argument is a text of its own, shown as it stands (a path, a number, the system's
// words), or another message, which is translated in its turn.
//
// Every template is written as QT_TRANSLATE_NOOP("Message", "English text"), the context
// being kMessageContext: lupdate finds the templates by that macro's name, with or
// without Qt's headers.

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

#include <concepts>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dorobera {

// The Qt Linguist context of every message template.
inline constexpr const char* kMessageContext = "Message";

class Message {
  public:
    // The empty text.
    Message() = default;

    // `source` is a template marked with QT_TRANSLATE_NOOP; `args` fill %1, %2, ... in
    // order: a std::string or a number as it stands, a Message translated in its turn.
    template <class... Args>
    explicit Message(const char* source, Args&&... args)
        : source_(source), args_{Argument(std::forward<Args>(args))...} {}

    // A text shown as it stands in every language.
    static Message Verbatim(std::string text);

    // The text with every template, this one's and its arguments', put through
    // `translate` and the places filled; places with no argument stay as they are.
    using Translator = std::function<std::string(const char* source)>;
    std::string Render(const Translator& translate) const;
    // The text in English, as the templates are written.
    std::string English() const;

    bool Empty() const { return source_ == nullptr && text_.empty(); }

  private:
    static Message Argument(Message m) { return m; }
    static Message Argument(std::string text) { return Verbatim(std::move(text)); }
    template <std::integral N> static Message Argument(N n) { return Verbatim(std::to_string(n)); }
    // A bare C string is a template or a text as it stands: the caller says which.
    static Message Argument(const char*) = delete;

    const char* source_ = nullptr; // the template, or null for a text as it stands
    std::string text_;             // the text as it stands
    std::vector<Message> args_;
};

// "<what>: <why>", the way every failure is put beside its reason.
Message Because(Message what, Message why);

} // namespace dorobera
