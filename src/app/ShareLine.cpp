/*
 * Writes the result of a daily round as one line of text, reads such a line back, and checks it
 * against a replay file. FormatShareLine and ParseShareLine are the two directions of one format
 * and have to change together. CheckShareLine parses the line, reads the file, compares tag and
 * day, and only then has CheckReplay judge the replay, whose results are held against the claimed
 * numbers. The first check that fails gives the Message that is returned, and an empty Message
 * means a match. CheckShareCommand turns that into printed text and an exit code.
 */
#include "app/ShareLine.h"

#include "app/ReplayCheck.h"
#include "app/Translations.h"
#include "base/RegularFile.h"
#include "replay/ReplayFile.h"

#include <charconv>
#include <vector>

namespace dorobera {

namespace {

// The line's first two words.
constexpr std::string_view kLineStart = "dorobera daily";
constexpr std::size_t kTagDigits = 8;
constexpr std::size_t kMostDigits = 9; // a score below a thousand million: an int32

// The words are views into `text`, so they are good only as long as its characters are.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        while (at < text.size() && blank(text[at]))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !blank(text[end]))
            ++end;
        // Blanks at the end of the text leave `end` equal to `at`; without this test they would
        // add an empty word and upset the count of ten in ParseShareLine.
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The digit loop is needed because from_chars alone would take "-5", and would read "12x" as 12
// without an error. Nine digits give 999999999 at most, so the value can't overflow; leading zeros
// pass, "007" being 7.
bool Count(std::string_view word, std::int32_t& value) {
    if (word.empty() || word.size() > kMostDigits) return false;
    for (const char c : word)
        if (c < '0' || c > '9') return false;
    return std::from_chars(word.data(), word.data() + word.size(), value).ec == std::errc();
}

// Capitals are folded to lowercase because ReplayTag writes lowercase and CheckShareLine compares
// the two tags exactly. After a false return `tag` may hold some of the digits.
bool Tag(std::string_view word, std::string& tag) {
    if (word.size() != kTagDigits + 1 || word[0] != '#') return false;
    tag.clear();
    for (char c : word.substr(1)) {
        if (c >= 'A' && c <= 'F') c = char(c - 'A' + 'a');
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
        tag += c;
    }
    return true;
}

std::string Number(std::int32_t n) {
    return std::to_string(n);
}

} // namespace

std::string ReplayTag(std::string_view fileBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::uint64_t hash = Fnv1a64(fileBytes);
    std::string tag;
    // Takes the hash from its top four bits down: the shift is 60 for the first digit and 32 for
    // the eighth, so the tag is the upper half of the hash with its leading zeros kept.
    for (std::size_t i = 0; i < kTagDigits; ++i)
        tag += kHex[(hash >> (60 - 4 * i)) & 0xF];
    return tag;
}

std::string FormatShareLine(const ShareLine& line) {
    return std::string(kLineStart) + " " + FormatDayDate(line.day) + " " + Number(line.score) +
           " pts combo " + Number(line.combo) + " pierce " + Number(line.pierce) + " #" + line.tag;
}

std::optional<ShareLine> ParseShareLine(std::string_view text) {
    const std::vector<std::string_view> w = Words(text);
    // The word count is tested first, which keeps every index up to w[9] in range. The fixed start
    // holds a blank, so it is compared with the first two words joined by one.
    if (w.size() != 10 || kLineStart != std::string(w[0]) + " " + std::string(w[1]) ||
        w[4] != "pts" || w[5] != "combo" || w[7] != "pierce")
        return std::nullopt;
    ShareLine line;
    const std::optional<DayDate> day = ParseDayDate(w[2]);
    if (!day || !Count(w[3], line.score) || !Count(w[6], line.combo) || !Count(w[8], line.pierce) ||
        !Tag(w[9], line.tag))
        return std::nullopt;
    line.day = *day;
    return line;
}

Message CheckShareLine(std::string_view text, const std::string& path, const std::string& dataDir) {
    const std::optional<ShareLine> line = ParseShareLine(text);
    if (!line)
        return Message(QT_TRANSLATE_NOOP(
            "Message", "the line is not a share line (dorobera daily YYYY-MM-DD N pts combo N "
                       "pierce N #TAG)"));
    std::string bytes;
    Replay replay;
    try {
        // The file is read once, and the same bytes are parsed here and hashed below, so the tag
        // and the replay speak of the same content.
        bytes = RegularFile(path).ReadAll(kMostReplayBytes);
        replay = ParseReplay(bytes);
    } catch (const FileRefusal& refusal) {
        return Because(Message(QT_TRANSLATE_NOOP("Message", "Cannot read the replay %1"), path),
                       refusal.Reason());
    } catch (const ReplayError& e) {
        return Because(Message(QT_TRANSLATE_NOOP("Message", "Cannot read the replay %1"), path),
                       e.message());
    }
    // The tag first: a file that is not the one shared need not be played.
    if (const std::string tag = ReplayTag(bytes); tag != line->tag)
        return Message(QT_TRANSLATE_NOOP("Message", "the replay's tag is #%1, not #%2"), tag,
                       line->tag);
    if (!replay.day)
        return Message(QT_TRANSLATE_NOOP("Message", "the replay is of an ordinary round, not a "
                                                    "daily one"));
    // Reading `*replay.day` relies on the test above having turned away replays without a day.
    if (*replay.day != line->day)
        return Message(QT_TRANSLATE_NOOP("Message", "the replay is the daily round of %1, not %2"),
                       FormatDayDate(*replay.day), FormatDayDate(line->day));
    const ReplayCheck check = CheckReplay(replay, dataDir);
    if (!check.mismatches.empty())
        return Because(Message(QT_TRANSLATE_NOOP("Message", "the replay does not verify")),
                       check.mismatches.front());
    // The claims are held against what CheckReplay found, in this order, and only the first
    // difference is reported.
    const struct {
        const char* what;
        std::int32_t played;
        std::int32_t claimed;
    } parts[] = {
        {QT_TRANSLATE_NOOP("Message", "the score"), check.outcome.end.score, line->score},
        {QT_TRANSLATE_NOOP("Message", "the best combo"), check.tally.bestCombo, line->combo},
        {QT_TRANSLATE_NOOP("Message", "the best pierce chain"), check.tally.bestPierce,
         line->pierce},
    };
    for (const auto& p : parts)
        if (p.played != p.claimed)
            return Message(QT_TRANSLATE_NOOP("Message", "%1 played is %2, not %3"), Message(p.what),
                           p.played, p.claimed);
    return {};
}

// Both verdicts go to `out`. A line that can't be parsed or a file that can't be read also returns
// 1, with the reason put into the message as %2.
int CheckShareCommand(std::string_view line, const std::string& path, const std::string& dataDir,
                      std::FILE* out) {
    const Message why = CheckShareLine(line, path, dataDir);
    if (why.Empty()) {
        std::fprintf(
            out, "%s\n",
            qPrintable(Translated(Message(
                QT_TRANSLATE_NOOP("Message", "%1: a verified daily replay that matches the line"),
                path))));
        return 0;
    }
    std::fprintf(out, "%s\n",
                 qPrintable(Translated(Message(
                     QT_TRANSLATE_NOOP("Message", "%1: does not match the line: %2"), path, why))));
    return 1;
}

} // namespace dorobera
