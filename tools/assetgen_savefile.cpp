// The save file a new player starts from: no records, every reserved field empty.
#include "assetgen.h"

namespace assetgen {

std::string FreshSaveFile() {
    constexpr int kLines = 525;
    std::string out;
    for (int line = 1; line <= kLines; ++line) {
        const bool textLine = line == 1 || (line >= 6 && line <= 8);
        if (!textLine) out += '0';
        out += "\r\n";
    }
    return out;
}

} // namespace assetgen
