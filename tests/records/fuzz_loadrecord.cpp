// Any bytes must load or raise IoError, never crash; and whatever was loaded must
// survive a save and a second load unchanged, and read back as undamaged.

#include "base/IoError.h"
#include "records/RecordFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool SameRecord(const dorobera::tmy& a, const dorobera::tmy& b) {
    return a.Spare0 == b.Spare0 && a.SpareInt1 == b.SpareInt1 && a.SpareInt2 == b.SpareInt2 &&
           a.SpareInt3 == b.SpareInt3 && a.SpareInt4 == b.SpareInt4 &&
           a.SpareText1 == b.SpareText1 && a.SpareText2 == b.SpareText2 &&
           a.SpareText3 == b.SpareText3 && a.SpareBytes == b.SpareBytes && a.HiScore == b.HiScore &&
           a.PlayCount == b.PlayCount && a.MaxCombo == b.MaxCombo && a.MaxPierce == b.MaxPierce;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dorobera::tmy loaded;
    try {
        dorobera::ParseRecord(std::string_view(reinterpret_cast<const char*>(data), size), loaded);
    } catch (const dorobera::IoError& e) {
        if (e.kind() != dorobera::IoError::Kind::InvalidNumber) std::abort();
    }
    // Also after a failed load: the fields it filled must save and load back as they are.
    const std::string written = dorobera::FormatRecord(loaded);
    dorobera::tmy again;
    dorobera::ParseRecord(written, again); // must not throw: the written form is valid
    if (!SameRecord(loaded, again)) std::abort();
    if (dorobera::FormatRecord(again) != written) std::abort();
    // The written form is never taken for a damaged file.
    if (dorobera::WriteBackLoss(written, again)) std::abort();
    return 0;
}
