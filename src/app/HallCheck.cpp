/*
 * Prints the hall of fame with a verdict for each entry, playing a replay again only where the
 * stored verdict no longer stands. PrintScores loads the table, then for each row reads the replay
 * file into a HallReplay, whose state string both VerdictStands and the seal depend on. CheckEntry
 * turns that into a verdict, calling JudgeReplay when the file parsed. New verdicts go into the
 * table in memory, which is dropped after printing.
 */
#include "app/HallCheck.h"

#include "app/ReplayCheck.h"
#include "app/Translations.h"
#include "base/FileBytes.h"
#include "base/GameState.h"
#include "base/IoError.h"
#include "base/RegularFile.h"
#include "drawing/Game.h"
#include "records/HallFiles.h"
#include "records/PlayerName.h"
#include "records/VerdictSeal.h"

#include <cerrno>

#ifndef DOROBERA_VERSION
#error "DOROBERA_VERSION names the version that gives the verdicts"
#endif

namespace dorobera {

namespace {

void AppendByteEscapes(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        // Backslash, x, two hex digits and the terminating zero make five. Without the unsigned
        // cast a negative char would widen to FFFFFFxx and be cut short.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
        out += hex;
    }
}

} // namespace

HallReplay ReadHallReplay(const std::string& path) {
    HallReplay found;
    std::string bytes;
    try {
        bytes = RegularFile(path).ReadAll(kMostReplayBytes);
    } catch (const FileRefusal& refusal) {
        // Any other failure, such as a refused permission, leaves kReplayUnread, which CheckEntry
        // reports as damaged, not missing.
        const bool gone = refusal.kind() == FileRefusal::Kind::System &&
                          (refusal.Code() == ENOENT || refusal.Code() == ENOTDIR);
        found.state = gone ? kReplayNotThere : kReplayUnread;
        return found;
    }
    // Taken from the raw bytes before parsing, so a file that does not parse still has a state to
    // seal its verdict to.
    found.state = ReplayContentState(bytes);
    try {
        found.replay = ParseReplay(bytes);
    } catch (const ReplayError&) {
    }
    return found;
}

Verdict JudgeReplay(const Replay& replay, const HallEntry& entry, const std::string& dataDir) {
    RoundTally tally;
    const ReplayCheck check = CheckReplay(replay, dataDir, [&tally](Game& g) { tally = g.Tally; });
    // A replay of other rules is never played: its refusal is in mismatches, so the test stops
    // there, before the untouched tally is compared.
    const bool same = check.mismatches.empty() && check.outcome.end.score == entry.score &&
                      tally.bestCombo == entry.combo && tally.bestPierce == entry.pierce;
    return same ? Verdict::Verified : Verdict::Mismatch;
}

void CheckEntry(HallEntry& entry, const HallReplay& replay, const std::string& dataDir,
                const std::string& version) {
    if (replay.replay)
        entry.verdict = JudgeReplay(*replay.replay, entry, dataDir);
    else
        entry.verdict = replay.There() ? Verdict::ReplayDamaged : Verdict::ReplayMissing;
    entry.checkedBy = version;
    // Last, so that the entry passed in already carries its new verdict and version.
    entry.seal = VerdictSeal(entry, replay.state);
}

std::string EscapedField(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const auto decoded = DecodeUtf8(text, at);
        // A byte that does not decode is stepped over alone: C3 followed by "(" gives \xC3 and
        // then a plain "(".
        const std::size_t length = decoded ? decoded->second : 1;
        const char32_t point = decoded ? decoded->first : 0;
        // Doubling the backslash keeps a name holding the two characters \t apart from an escaped
        // tab. The short escapes come before the control test, which would write a tab as \x09.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (!decoded || IsControlCharacter(point) || IsBidiControl(point) || point == 0x2028 ||
                 point == 0x2029)
            AppendByteEscapes(out, text.substr(at, length));
        else
            out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

bool ReadTableToPrint(const std::string& path, std::size_t limit,
                      const std::function<void(std::string_view)>& parse, std::FILE* err) {
    try {
        parse(ReadFileBytes(path, limit));
    } catch (const IoError& e) {
        // `parse` is not called here, so the caller's table stays empty and only the header is
        // printed.
        if (e.kind() == IoError::Kind::System && e.Code() == ENOENT) return true;
        std::fprintf(err, "dorobera: %s\n", qPrintable(Translated(e.message())));
        return false;
    } catch (const std::exception& e) {
        const Message why =
            Because(Message(QT_TRANSLATE_NOOP("Message", "Cannot read %1"), path), MessageOf(e));
        std::fprintf(err, "dorobera: %s\n", qPrintable(Translated(why)));
        return false;
    }
    return true;
}

int PrintScores(const std::string& recordsDir, const std::string& dataDir, std::FILE* out,
                std::FILE* err) {
    const std::string path = HallPlaces(recordsDir).table;
    std::vector<HallEntry> table;
    if (!ReadTableToPrint(
            path, kMostHallTableBytes,
            [&](std::string_view bytes) { table = ParseHallTable(bytes); }, err))
        return 1;
    std::fprintf(out, "rank\tscore\tcombo\tpierce\tdate\tname\tverified\treplay file\n");
    for (std::size_t i = 0; i < table.size(); ++i) {
        HallEntry& e = table[i];
        const std::string replayPath = HallReplayPath(recordsDir, e.replay);
        const HallReplay replay = ReadHallReplay(replayPath);
        // CheckEntry changes the row through the reference, so the line below prints the fresh
        // verdict.
        if (!VerdictStands(e, replay.state, DOROBERA_VERSION))
            CheckEntry(e, replay, dataDir, DOROBERA_VERSION);
        std::fprintf(out, "%zu\t%d\t%d\t%d\t%s\t%s\t%s\t%s\n", i + 1, e.score, e.combo, e.pierce,
                     IsoTime(e.when).c_str(), EscapedField(e.name).c_str(), VerdictWord(e.verdict),
                     EscapedField(replayPath).c_str());
    }
    return 0;
}

} // namespace dorobera
