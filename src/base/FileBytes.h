#pragma once
// Whole-file reads, and writes that replace a file atomically, for the save data, the
// report and the replays. Paths are the file system's bytes. Every failure is an IoError
// naming the file and the reason.

#include <cstddef>
#include <string>
#include <string_view>

namespace dorobera {

// The whole content of an existing regular file. Opening never waits: a named pipe or
// a device in that place is refused (IoError::Kind::NotRegular) rather than read. A file
// longer than `limit` bytes is refused (IoError::Kind::TooLong) before any of it is
// read, and the message names its length.
std::string ReadFileBytes(const std::string& path, std::size_t limit);

// The name of a temporary file beside the file it is to replace: "<path>" and these,
// whose six X mkostemp fills with letters and digits.
inline constexpr char kTemporarySuffix[] = ".XXXXXX";
// What a temporary file's name has past the name of the file it replaces.
inline constexpr std::size_t kTemporaryNameTail = sizeof kTemporarySuffix - 1;

// Puts `bytes` at `path` so that at every moment the folder holds either the complete
// old file or the complete new one: the bytes go to a temporary file of its own beside
// it (kTemporarySuffix), reach the disk, and only then replace the old file in one
// rename. Two writers never share a temporary file. On failure the old file is
// untouched and the temporary file is gone. The folder must exist; it is never made.
// A symbolic link at `path` stays: the bytes replace the file it leads to, which is
// made when it does not exist yet, in its own folder.
void ReplaceFileBytes(const std::string& path, std::string_view bytes);

// Removes the temporary files that a ReplaceFileBytes(path) cut short by the end of its
// process left beside the file: regular files named "<path>." and six letters and
// digits. Only for a caller sure that no other writer of `path` is running. Every other
// name stays, a copy kept aside and a lock file among them.
void RemoveStaleTemporaries(const std::string& path);

// Makes the folder at `path` unless one is there already. Throws IoError when it cannot
// be made, or when something that is no folder stands in its place.
void MakeFolder(const std::string& path);

// The first of "<base>", "<base>.1", "<base>.2", ... that names nothing yet.
std::string FirstFreeName(const std::string& base);

// Puts `bytes` in a new file under the first free name of that series and returns the
// name. An existing file is never replaced, and the new file appears complete or not
// at all, as with ReplaceFileBytes. The file takes the permission bits of `modeFrom`.
std::string KeepFileBytes(const std::string& base, std::string_view bytes,
                          const std::string& modeFrom);

// Gives the file at `path` (the file a link there leads to) a second name, the first
// free one of the series of `base`, which must lie in the same file system: the whole
// file is kept, however long, without a byte copied, and stays when `path` is replaced.
// Returns the name. Throws IoError when the file system has no second names for a file
// (FAT, most network shares) or the file lies on another one.
std::string KeepFileByLink(const std::string& base, const std::string& path);

} // namespace dorobera
