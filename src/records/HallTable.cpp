/*
 * Keeps a short ranked list of rounds and turns it into text and back. OfferRound places a new
 * round and FormatHallTable writes the list, while ParseHallTable splits the bytes with BodyLines,
 * has ParseEntry read each line, and then checks what one line alone can't show: the order and
 * shared replay names. StandsAbove decides the order both for placing and for reading, so the two
 * agree on ties. The functions keep no state between calls.
 */
#include "records/HallTable.h"

#include "records/RecordsFiles.h"

#include <algorithm>
#include <array>
#include <set>

namespace dorobera {

namespace {

// The present form, with the seal, and the first form, without it.
constexpr std::string_view kMark = "dorobera hall of fame 2";
constexpr std::string_view kFirstMark = "dorobera hall of fame 1";
constexpr std::size_t kFields = 9, kFirstFormFields = 8;

constexpr std::array kVerdicts = {Verdict::Unchecked, Verdict::Verified, Verdict::Mismatch,
                                  Verdict::ReplayMissing, Verdict::ReplayDamaged};

// `a` stands above `b`: the higher score, or the same score and the older round.
bool StandsAbove(const HallEntry& a, const HallEntry& b) {
    // The order is strict: with equal score and equal time, neither entry stands above the other.
    // OfferRound therefore puts such a round after the kept one, and ParseHallTable accepts the
    // pair in either order.
    return a.score > b.score || (a.score == b.score && a.when < b.when);
}

bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSeal(std::string_view s) {
    return s.size() == kSealDigits && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

Verdict ParseVerdict(const HallLine& line, std::string_view word, bool firstForm) {
    // In the first form the word "damaged" matches nothing and ends in Fail. Fail never returns,
    // so no return value is needed after it.
    for (Verdict v : kVerdicts)
        if (word == VerdictWord(v) && !(firstForm && v == Verdict::ReplayDamaged)) return v;
    line.Fail(Message(
        firstForm ? QT_TRANSLATE_NOOP(
                        "Message", "the verdict is none of unchecked, verified, mismatch, missing")
                  : QT_TRANSLATE_NOOP(
                        "Message",
                        "the verdict is none of unchecked, verified, mismatch, missing, damaged")));
}

HallEntry ParseEntry(const HallLine& line, bool firstForm) {
    // Throws on a wrong field count, so this has to run before the indexing below.
    const std::vector<std::string_view> f = line.Fields(firstForm ? kFirstFormFields : kFields);
    HallEntry e;
    e.score = line.Count(f[0], QT_TRANSLATE_NOOP("Message", "score"));
    e.combo = line.Count(f[1], QT_TRANSLATE_NOOP("Message", "combo"));
    e.pierce = line.Count(f[2], QT_TRANSLATE_NOOP("Message", "pierce chain"));
    e.when = line.Time(f[3]);
    e.verdict = ParseVerdict(line, f[4], firstForm);
    e.checkedBy = f[5];
    // Without a seal the later fields sit one place lower: the replay at 6 and the name at 7,
    // instead of 7 and 8.
    if (!firstForm) e.seal = f[6];
    e.replay = f[firstForm ? 6 : 7];
    e.name = f[firstForm ? 7 : 8];
    // The seal is still empty here for a first-form entry, so only the version can trip this test
    // for it.
    if (e.verdict == Verdict::Unchecked && !(e.checkedBy.empty() && e.seal.empty()))
        line.Fail(Message(
            QT_TRANSLATE_NOOP("Message", "an unchecked entry names the version that checked it")));
    if (e.verdict != Verdict::Unchecked && !IsVersionName(e.checkedBy))
        line.Fail(
            Message(QT_TRANSLATE_NOOP("Message", "the verdict has no valid version that gave it")));
    if (e.verdict != Verdict::Unchecked && !firstForm && !IsSeal(e.seal))
        line.Fail(Message(
            QT_TRANSLATE_NOOP("Message", "the verdict's seal is not 64 hexadecimal digits")));
    if (!IsHallReplayName(e.replay))
        line.Fail(
            Message(QT_TRANSLATE_NOOP("Message", "the replay name is not one the game makes")));
    // Bidirectional controls may pass in the first form because the block below strips them;
    // asking for a fully clean name here would refuse the whole file.
    if (firstForm ? !CleanButForBidiControls(e.name) : CleanPlayerName(e.name) != e.name)
        line.Fail(Message(QT_TRANSLATE_NOOP(
            "Message", "the name is not clean UTF-8 text of at most 32 characters")));
    if (firstForm) {
        // Nothing bound a verdict of that form to what it was given for.
        e.verdict = Verdict::Unchecked;
        // An unchecked entry carries neither version nor seal. The seal was never filled in this
        // form, so only the version has to go.
        e.checkedBy.clear();
        e.name = CleanPlayerName(e.name);
    }
    return e;
}

} // namespace

const char* VerdictWord(Verdict verdict) {
    switch (verdict) {
    case Verdict::Unchecked:
        return "unchecked";
    case Verdict::Verified:
        return "verified";
    case Verdict::Mismatch:
        return "mismatch";
    case Verdict::ReplayMissing:
        return "missing";
    case Verdict::ReplayDamaged:
        break;
    }
    return "damaged";
}

bool IsVersionName(std::string_view version) {
    // The set holds no tab, line feed or space, so a version that passes can't break up the line
    // it is written into.
    const auto allowed = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '.' || c == '-' || c == '+' || c == '~' || c == '_';
    };
    return !version.empty() && version.size() <= kMostVersionBytes &&
           std::all_of(version.begin(), version.end(), allowed);
}

std::optional<std::size_t> OfferRound(std::vector<HallEntry>& table, HallEntry round,
                                      std::vector<HallEntry>& dropped) {
    round.name = CleanPlayerName(round.name);
    // Finds the first entry the round beats. With scores 900, 700, 500 and a newer round of 700,
    // the entry at index 2 is found, so the round lands behind the older 700.
    const auto place = std::find_if(table.begin(), table.end(),
                                    [&](const HallEntry& e) { return StandsAbove(round, e); });
    // Taken before the insert, which may invalidate `place`.
    const auto index = static_cast<std::size_t>(place - table.begin());
    if (index < kHallSize) table.insert(place, std::move(round));
    // A full table grows to eleven and loses its last entry here. A round that was not inserted
    // never reaches `dropped`; the empty result is the only sign of it.
    while (table.size() > kHallSize) {
        dropped.push_back(std::move(table.back()));
        table.pop_back();
    }
    if (index >= kHallSize) return std::nullopt;
    return index;
}

// The field order must match the indexes in ParseEntry. Nothing is checked here: a tab or line
// feed inside a string would shift the fields on reading, which CleanPlayerName rules out for
// names.
std::string FormatHallTable(const std::vector<HallEntry>& table) {
    std::string out = std::string(kMark) + "\n";
    for (const HallEntry& e : table) {
        out += std::to_string(e.score) + "\t" + std::to_string(e.combo) + "\t" +
               std::to_string(e.pierce) + "\t" + IsoTime(e.when) + "\t" + VerdictWord(e.verdict) +
               "\t" + e.checkedBy + "\t" + e.seal + "\t" + e.replay + "\t" + e.name + "\n";
    }
    return out;
}

std::vector<HallEntry> ParseHallTable(std::string_view bytes) {
    std::vector<HallEntry> table;
    std::set<std::string> replays;
    // The line feed must follow the mark directly, and the size test keeps that index in range.
    // Anything else is read against the present mark, so BodyLines reports a mismatch with that
    // one.
    const bool firstForm = bytes.starts_with(kFirstMark) && bytes.size() > kFirstMark.size() &&
                           bytes[kFirstMark.size()] == '\n';
    for (const HallLine& line : BodyLines(bytes, firstForm ? kFirstMark : kMark, kHallSize)) {
        HallEntry e = ParseEntry(line, firstForm);
        // Comparing neighbours is enough, since the order carries through from entry to entry.
        if (!table.empty() && StandsAbove(e, table.back()))
            line.Fail(
                Message(QT_TRANSLATE_NOOP("Message", "the entry stands above the one before it")));
        if (!replays.insert(e.replay).second)
            line.Fail(
                Message(QT_TRANSLATE_NOOP("Message", "the replay %1 is named twice"), e.replay));
        table.push_back(std::move(e));
    }
    return table;
}

std::string HallReplayName(std::int64_t when, int number) {
    std::string name = CompactTime(when);
    // The first round of a second gets no number, which is why IsHallReplayName refuses "-1".
    if (number > 1) name.append("-").append(std::to_string(number));
    return name.append(kReplayExtension);
}

bool IsHallReplayName(std::string_view name) {
    // "YYYYMMDD-HHMMSS", then "-N" for N from 2 to kMostReplaysASecond, then ".rep".
    constexpr std::size_t kStamp = 15;
    // The length test makes the fixed positions below valid and keeps the subtraction for `rest`
    // from wrapping around.
    if (!name.ends_with(kReplayExtension) || name.size() < kStamp + kReplayExtension.size())
        return false;
    const std::string_view stamp = name.substr(0, kStamp);
    // Only digits are asked for, not a real date, so a stamp such as "99999999-999999" passes.
    if (!AllDigits(stamp.substr(0, 8)) || stamp[8] != '-' || !AllDigits(stamp.substr(9)))
        return false;
    std::string_view rest = name.substr(kStamp, name.size() - kStamp - kReplayExtension.size());
    if (rest.empty()) return true;
    if (rest[0] != '-') return false;
    rest.remove_prefix(1);
    // Nine digits at most keep std::stoi within an int, and refusing a leading zero leaves each
    // number one spelling: "-2" passes, "-02" does not.
    if (rest.empty() || rest.size() > 9 || !AllDigits(rest) || rest[0] == '0') return false;
    const int number = std::stoi(std::string(rest));
    return number >= 2 && number <= kMostReplaysASecond;
}

} // namespace dorobera
