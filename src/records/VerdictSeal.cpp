/*
 * Hashes a hall of fame entry's verdict, figures and replay state into one hexadecimal seal, and
 * lets a verdict count only while the same seal can be computed again from the present values.
 */
#include "records/VerdictSeal.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace dorobera {

namespace {

std::string Sha256Hex(std::string_view bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

} // namespace

std::string ReplayContentState(std::string_view bytes) {
    return "sha256:" + Sha256Hex(bytes);
}

std::string VerdictSeal(const HallEntry& entry, std::string_view replayState) {
    std::string text = "dorobera hall of fame verdict\n";
    // The order of the fields and the newline after each are part of the hashed text, so changing
    // either makes the seals already stored fail.
    for (const std::string& field :
         {std::string(VerdictWord(entry.verdict)), entry.checkedBy, std::to_string(entry.score),
          std::to_string(entry.combo), std::to_string(entry.pierce), entry.replay,
          std::string(replayState)})
        text.append(field).append("\n");
    return Sha256Hex(text);
}

bool VerdictStands(const HallEntry& entry, std::string_view replayState, std::string_view version) {
    return entry.verdict != Verdict::Unchecked && entry.checkedBy == version &&
           entry.seal == VerdictSeal(entry, replayState);
}

} // namespace dorobera
