#pragma once
// Whole-file reads and writes for the save data and the report. Paths are UTF-8.
// Every failure is an IoError naming the file and the platform's reason.

#include <string>
#include <string_view>

namespace dorobera {

// The whole content of an existing file.
std::string ReadFileBytes(const std::string& path);

// Puts `bytes` at `path` so that at every moment the folder holds either the complete
// old file or the complete new one: the bytes go to "<path>.tmp" beside it, reach the
// disk, and only then replace the old file in one rename. On failure the old file is
// untouched and the temporary file is gone. The folder must exist; it is never made.
void ReplaceFileBytes(const std::string& path, std::string_view bytes);

} // namespace dorobera
