/*
 * Joins the picture, sound and icon tables into one list of paths, so a new table entry is listed
 * without a change here.
 */
#include "assetgen_list.h"

#include "base/Assets.h"

namespace assetgen {

// The leading slash is needed: PathOf appends this to the program folder with no separator. Size
// 48 gives /icons/hicolor/48x48/apps/ plus the file name.
std::string IconThemeFile(int size) {
    const std::string side = std::to_string(size);
    return "/icons/hicolor/" + side + "x" + side + "/apps/" ASSETGEN_ICON_NAME ".png";
}

std::vector<std::string> OutputFiles() {
    using namespace dorobera;
    std::vector<std::string> files(std::begin(kPictureFiles), std::end(kPictureFiles));
    // Sound names carry no folder, so it goes in front, as in WriteSounds.
    for (const char* sound : kSoundFiles)
        files.push_back(std::string(kSoundFolder) + sound);
    for (const int size : kIconSizes)
        files.push_back(IconThemeFile(size));
    return files;
}

void PrintOutputFiles(std::FILE* out) {
    for (const std::string& file : OutputFiles())
        std::fprintf(out, "%s\n", file.c_str());
}

} // namespace assetgen
