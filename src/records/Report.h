#pragma once
// The results report kReportFile beside the program: the records and, one line per ten
// rounds played, the boy's story. Written at every close, never read back.

#include "base/GameState.h"
#include "base/IoError.h"

#include <string>

namespace dorobera {

std::string ReportPath(const std::string& programDir);

// The records reached the disk whole, but the results report could not be written.
// The window can close on this one without losing anything the player earned.
class ReportError : public IoError {
  public:
    using IoError::IoError;
};

// The report's bytes: Shift-JIS, every line ending CR LF.
std::string FormatReport(const tmy& my);

// Replaces the report file. Raises IoError when it cannot be written.
void WriteReport(const std::string& programDir, const tmy& my);

} // namespace dorobera
