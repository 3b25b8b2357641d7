/*
 * Builds message texts and renders them: Render walks the translated template and calls itself for
 * each argument it meets, so the nested messages of Because are translated too.
 */
#include "base/Message.h"

namespace dorobera {

Message Message::Verbatim(std::string text) {
    Message m;
    m.text_ = std::move(text);
    return m;
}

// One pass over the template, so an argument that holds "%2" itself is never filled in.
std::string Message::Render(const Translator& translate) const {
    if (source_ == nullptr) return text_;
    const std::string pattern = translate(source_);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A character below '0' wraps round to a huge number and fails n <= 9, and a '%' at the
        // very end gives 0; both are copied as they stand.
        const std::size_t n = i + 1 < pattern.size() ? std::size_t(pattern[i + 1] - '0') : 0;
        if (c == '%' && n >= 1 && n <= 9 && n <= args_.size()) {
            out += args_[n - 1].Render(translate);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Message::English() const {
    return Render([](const char* source) { return std::string(source); });
}

Message Because(Message what, Message why) {
    return Message(QT_TRANSLATE_NOOP("Message", "%1: %2"), std::move(what), std::move(why));
}

} // namespace dorobera
