/*
 * Builds an IoError, without throwing it, from an action, a path and the system's own text for the
 * code.
 */
#include "records/IoError.h"

#include <system_error>

namespace dorobera {

IoError FileError(const std::string& action, const std::string& path, int code) {
    const std::string reason = std::system_category().message(code);
    return IoError(code, "Cannot " + action + " " + path + ": " + reason + " (" +
                             std::to_string(code) + ")");
}

} // namespace dorobera
