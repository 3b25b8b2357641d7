/*
 * Supplies the strict line reader and the time formatting that the record tables are built on.
 * BodyLines checks the mark line and cuts the rest into numbered HallLine views; a caller then
 * splits a line with Fields and converts the pieces with Count and Time. Errors tied to a body
 * line go through Fail, which adds the line number. The lines and fields are views into the
 * caller's bytes, so those bytes must outlive them.
 */
#include "records/HallText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace dorobera {

namespace {

using namespace std::chrono;

// The member types match the conversions in the formats given to Written: int for %d, unsigned for
// %u, long for %ld.
struct Civil {
    int year;
    unsigned month, day;
    long hours, minutes, seconds;
};

Civil CivilTime(std::int64_t when) {
    // Clamping first keeps the year within four digits, so the written text has a fixed length.
    const sys_seconds at{seconds{std::clamp(when, kEarliestTime, kLatestTime)}};
    // Splits the instant into whole days and a remainder below one day: 86461 becomes day 1 and 61
    // seconds, that is 1970-01-02 00:01:01.
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{at - day};
    return {int(date.year()),           unsigned(date.month()),       unsigned(date.day()),
            long(time.hours().count()), long(time.minutes().count()), long(time.seconds().count())};
}

// A field as it may appear in a message: printable ASCII kept, other bytes as \xNN, a
// long field cut short.
std::string Shown(std::string_view field) {
    constexpr std::size_t kShown = 24;
    std::string out = "\"";
    for (std::size_t i = 0; i < field.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Room for a backslash, an x, two digits and the closing null.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (field.size() > kShown) out += "...";
    return out + "\"";
}

// `width` decimal digits at `at`, or -1.
long Digits(std::string_view text, std::size_t at, std::size_t width) {
    // Does no bounds check: the caller must know that `at + width` lies within the text. Time
    // makes sure of it by testing the shape first.
    long value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

namespace {

// The instant in `format`, which takes year, month, day, hours, minutes and seconds.
std::string Written(std::int64_t when, const char* format) {
    const Civil t = CivilTime(when);
    // The longer of the two forms takes 20 characters and a null.
    char text[32];
    std::snprintf(text, sizeof text, format, t.year, t.month, t.day, t.hours, t.minutes, t.seconds);
    return text;
}

} // namespace

std::string IsoTime(std::int64_t when) {
    return Written(when, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ");
}

std::string CompactTime(std::int64_t when) {
    return Written(when, "%04d%02u%02u-%02ld%02ld%02ld");
}

std::vector<std::string_view> HallLine::Fields(std::size_t count) const {
    std::vector<std::string_view> fields;
    std::string_view rest = text_;
    // Empty fields are kept, so "a\t\tb" gives three and an empty line gives one. Unchecked
    // entries depend on this, as their version and seal are empty.
    for (std::size_t tab; (tab = rest.find('\t')) != std::string_view::npos;) {
        fields.push_back(rest.substr(0, tab));
        rest.remove_prefix(tab + 1);
    }
    fields.push_back(rest);
    if (fields.size() != count)
        Fail(Message(QT_TRANSLATE_NOOP("Message", "it has %1 tab-separated fields, not %2"),
                     fields.size(), count));
    return fields;
}

std::int32_t HallLine::Count(std::string_view field, const char* what) const {
    constexpr std::int64_t kMost = INT32_MAX;
    std::int64_t value = 0;
    // At most ten digits keep the sum far inside 64 bits, so "2147483648" is added up without
    // overflow and then refused by the comparison with kMost.
    bool valid = !field.empty() && field.size() <= 10 && (field == "0" || field[0] != '0');
    for (std::size_t i = 0; valid && i < field.size(); ++i) {
        valid = field[i] >= '0' && field[i] <= '9';
        value = value * 10 + (field[i] - '0');
    }
    if (!valid || value > kMost)
        Fail(Message(
            QT_TRANSLATE_NOOP("Message", "the %1 %2 is not a whole number from 0 to 2147483647"),
            Message(what), Shown(field)));
    return static_cast<std::int32_t>(value);
}

std::int64_t HallLine::Time(std::string_view field) const {
    // "YYYY-MM-DDTHH:MM:SSZ": the separators in place, digits between them.
    constexpr std::string_view kShape = "0000-00-00T00:00:00Z";
    bool valid = field.size() == kShape.size();
    for (std::size_t i = 0; valid && i < field.size(); ++i)
        valid = kShape[i] == '0' ? field[i] >= '0' && field[i] <= '9' : field[i] == kShape[i];
    if (valid) {
        const year_month_day date{year{int(Digits(field, 0, 4))},
                                  month{unsigned(Digits(field, 5, 2))},
                                  day{unsigned(Digits(field, 8, 2))}};
        const long h = Digits(field, 11, 2), m = Digits(field, 14, 2), s = Digits(field, 17, 2);
        // date.ok() refuses days such as 30 February. The lower bound on the year keeps the result
        // from being negative, where IsoTime would clamp it and write another instant. A seconds
        // value of 60 is refused too.
        if (date.ok() && date.year() >= year{1970} && h < 24 && m < 60 && s < 60)
            return std::int64_t(sys_seconds{sys_days{date}}.time_since_epoch().count()) + h * 3600 +
                   m * 60 + s;
    }
    Fail(Message(QT_TRANSLATE_NOOP("Message",
                                   "the time %1 is no date and time such as 2026-12-16T14:05:01Z"),
                 Shown(field)));
}

void HallLine::Fail(Message what) const {
    throw HallFormatError(QT_TRANSLATE_NOOP("Message", "line %1: %2"), number_, std::move(what));
}

std::vector<HallLine> BodyLines(std::string_view bytes, std::string_view mark,
                                std::size_t mostLines) {
    std::vector<HallLine> lines;
    std::size_t number = 0;
    // A final line feed leaves nothing over, so it adds no empty line. A blank line in between
    // does become a body line, and Fields then refuses it unless one field is expected.
    while (!bytes.empty()) {
        ++number;
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos)
            HallLine(bytes, number)
                .Fail(Message(QT_TRANSLATE_NOOP("Message", "the file ends without a line feed")));
        const std::string_view text = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        if (number == 1) {
            // Only the line feed is cut off, so a carriage return before it stays in the text and
            // makes the mark differ.
            if (text != mark)
                throw HallFormatError(
                    QT_TRANSLATE_NOOP("Message", "line 1: %1 is not the mark \"%2\""), Shown(text),
                    std::string(mark));
            continue;
        }
        if (lines.size() == mostLines)
            HallLine(text, number)
                .Fail(Message(QT_TRANSLATE_NOOP("Message", "more than %1 entries"), mostLines));
        lines.emplace_back(text, number);
    }
    if (number == 0)
        throw HallFormatError(QT_TRANSLATE_NOOP("Message", "line 1: the file is empty"));
    return lines;
}

} // namespace dorobera
