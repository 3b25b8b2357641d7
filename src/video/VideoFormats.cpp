/*
 * Finds a video format by the end of a file name and lists the suffixes for display, both from the
 * kVideoFormats table, so a new row there reaches both.
 */
#include "video/VideoFormats.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace dorobera {

const VideoFormat* FormatOfPath(std::string_view path) {
    const auto sameLetters = [](char a, char b) {
        // Only the path's letter is lowered, so suffixes in the table must be lowercase. The cast
        // is needed because tolower is undefined for negative char values.
        return std::tolower(static_cast<unsigned char>(a)) == b;
    };
    for (const VideoFormat& f : kVideoFormats) {
        // Something must precede the suffix, which also keeps the index of the character before it
        // in range.
        if (path.size() <= f.suffix.size()) continue;
        const std::string_view tail = path.substr(path.size() - f.suffix.size());
        if (path[path.size() - f.suffix.size() - 1] == '/') continue; // a bare ".webm"
        if (std::equal(tail.begin(), tail.end(), f.suffix.begin(), sameLetters)) return &f;
    }
    return nullptr;
}

std::string_view KnownSuffixes() {
    // Static, so the view returned stays valid after the call.
    static const std::string known = [] {
        std::string all;
        for (const VideoFormat& f : kVideoFormats)
            all += (all.empty() ? "*" : " *") + std::string(f.suffix);
        return all;
    }();
    return known;
}

} // namespace dorobera
