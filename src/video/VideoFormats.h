#pragma once
// The kinds of video file a round can be written as, each known by the suffix of the
// file's name: the container and the encoders FFmpeg makes it with.

#include <string_view>

namespace dorobera {

struct VideoFormat {
    std::string_view suffix; // lowercase, with its dot
    const char* name;        // as the player knows it
    const char* container;   // FFmpeg's muxer
    const char* videoEncoder;
    const char* audioEncoder; // null: the format has no sound track
    bool palette;             // pictures of at most 256 colours, one palette for all
};

inline constexpr VideoFormat kVideoFormats[] = {
    {".webm", "WebM", "webm", "libvpx-vp9", "libopus", false},
    {".mp4", "MP4", "mp4", "libx264", "aac", false},
    {".gif", "GIF", "gif", "gif", nullptr, true},
};

// The format the file's name asks for, whatever the case of its suffix; null for none.
const VideoFormat* FormatOfPath(std::string_view path);

// The suffixes known, as "*.webm *.mp4 *.gif", for a message or a file dialog's filter.
std::string_view KnownSuffixes();

} // namespace dorobera
