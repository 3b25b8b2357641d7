#pragma once
// Whole-file reads and writes for the save data and the report. Paths are UTF-8.
// Every failure is an IoError naming the file and the platform's reason.

#include <string>
#include <string_view>

namespace dorobera {

// The whole content of an existing regular file. Opening never waits: a named pipe or
// a device in that place is refused (kNotRegularFileCode) rather than read.
std::string ReadFileBytes(const std::string& path);

// Puts `bytes` at `path` so that at every moment the folder holds either the complete
// old file or the complete new one: the bytes go to a temporary file of its own beside
// it ("<path>.XXXXXX"), reach the disk, and only then replace the old file in one
// rename. Two writers never share a temporary file. On failure the old file is
// untouched and the temporary file is gone. The folder must exist; it is never made.
void ReplaceFileBytes(const std::string& path, std::string_view bytes);

// The first of "<base>", "<base>.1", "<base>.2", ... that names nothing yet.
std::string FirstFreeName(const std::string& base);

// Puts `bytes` in a new file under the first free name of that series and returns the
// name. An existing file is never replaced, and the new file appears complete or not
// at all, as with ReplaceFileBytes. The file takes the permission bits of `modeFrom`.
std::string KeepFileBytes(const std::string& base, std::string_view bytes,
                          const std::string& modeFrom);

} // namespace dorobera
