#include "records/RecordFormat.h"

#include "base/IoError.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace dorobera {

namespace {

// The one list of the persisted fields in file order, shared by the reader and the
// writer so the two can never disagree. The last four lines are not in the order of
// the record's fields; the file has always had them this way.
template <class Record, class Visitor> void VisitFields(Record& my, Visitor& v) {
    v.Text(my.Spare0);
    v.Integer(my.SpareInt1);
    v.Integer(my.SpareInt2);
    v.Integer(my.SpareInt3);
    v.Integer(my.SpareInt4);
    v.Text(my.SpareText1);
    v.Text(my.SpareText2);
    v.Text(my.SpareText3);
    for (auto& b : my.SpareBytes)
        v.Byte(b);
    v.Integer(my.HiScore);
    v.Integer(my.PlayCount);
    v.Integer(my.MaxCombo);
    v.Integer(my.MaxPierce);
}

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

// Optional sign, then decimal digits only, within int32. Anything else is no number.
std::optional<std::int32_t> ToInt32(std::string_view token) {
    std::size_t i = 0;
    bool negative = false;
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
        negative = token[0] == '-';
        i = 1;
    }
    if (i == token.size()) return std::nullopt;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// The offending bytes as they may appear in a UTF-8 message: printable ASCII and the
// space kept, everything else as \xNN, and a long token or line cut short.
std::string Printable(std::string_view token) {
    constexpr std::size_t kShown = 24;
    std::string out;
    for (std::size_t i = 0; i < token.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    if (token.size() > kShown) out += "...";
    return out;
}

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // Everything up to the line end, kept as opaque bytes. The writer ends lines with
    // CR LF, but a file edited on a system that ends lines with a bare LF must still
    // read line by line, so any LF ends the line and a CR right before it belongs to
    // the line end. A CR anywhere else is an ordinary byte of the text. Since the
    // writer adds CR LF after the text, every text read here is written back as read.
    void Text(std::string& field) {
        ranOut_ = ranOut_ || AtEnd();
        const std::size_t lf = bytes_.find('\n', pos_);
        std::size_t end = lf == std::string_view::npos ? bytes_.size() : lf;
        const std::size_t next = lf == std::string_view::npos ? bytes_.size() : lf + 1;
        if (lf != std::string_view::npos && end > pos_ && bytes_[end - 1] == '\r') --end;
        field.assign(bytes_.substr(pos_, end - pos_));
        pos_ = next;
    }

    void Integer(std::int32_t& field) { field = ReadInteger(); }

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // A field came after the end of the bytes: read as empty or 0.
    bool RanOut() const { return ranOut_; }

    // Only the low 8 bits are kept: 300 becomes 44 and -1 becomes 255.
    void Byte(std::uint8_t& field) { field = static_cast<std::uint8_t>(ReadInteger()); }

  private:
    std::int32_t ReadInteger() {
        while (pos_ < bytes_.size() && IsBlank(bytes_[pos_]))
            ++pos_;
        if (pos_ == bytes_.size()) {
            ranOut_ = true;
            return 0;
        }
        const std::size_t start = pos_;
        while (pos_ < bytes_.size() && !IsBlank(bytes_[pos_]))
            ++pos_;
        const std::string_view token = bytes_.substr(start, pos_ - start);
        const std::optional<std::int32_t> value = ToInt32(token);
        if (!value) throw InvalidNumber(start, token);
        SkipRestOfLine();
        return *value;
    }

    void SkipRestOfLine() {
        const std::size_t lf = bytes_.find('\n', pos_);
        pos_ = lf == std::string_view::npos ? bytes_.size() : lf + 1;
    }

    IoError InvalidNumber(std::size_t at, std::string_view token) const {
        std::size_t line = 1;
        for (std::size_t i = 0; i < at; ++i)
            line += bytes_[i] == '\n';
        return IoError(IoError::Kind::InvalidNumber,
                       Message(QT_TRANSLATE_NOOP("Message", "invalid number on line %1: \"%2\""),
                               line, Printable(token)));
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool ranOut_ = false;
};

class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}

    void Text(const std::string& field) { Line(field); }
    void Integer(std::int32_t field) { Number(field); }
    void Byte(std::uint8_t field) { Number(field); }

  private:
    void Number(std::int32_t value) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        Line(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    void Line(std::string_view text) {
        out_ += text;
        out_ += "\r\n";
    }

    std::string& out_;
};

// The file up to the end of its last line that holds anything but blanks. What follows
// is blank lines only, which the written form gives back as well as it can: nothing.
std::string_view WithoutTrailingBlankLines(std::string_view bytes) {
    std::size_t last = bytes.size();
    while (last > 0 && IsBlank(bytes[last - 1]))
        --last;
    if (last == 0) return {};
    const std::size_t lf = bytes.find('\n', last);
    return bytes.substr(0, lf == std::string_view::npos ? bytes.size() : lf + 1);
}

std::string_view WithoutBlanksAround(std::string_view line) {
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

// Walks the file's lines as the reader takes them, beside the fields of the record
// read from them, and names the first thing the written form would not give back.
// A number counts as given back when its value is: "007", "+5" or " 42 " written as
// "7", "5" and "42" is the same record. A blank line where a number belongs is skipped
// by the reader; that loses nothing when the lines below still reach every field (a
// blank line was added), but when the file runs out before the last field, a number
// was blanked and every later line was read one field early.
class WriteBackCheck {
  public:
    explicit WriteBackCheck(std::string_view bytes) : lines_(WithoutTrailingBlankLines(bytes)) {}

    void Text(const std::string& field) {
        std::string line;
        if (!NextLine(line)) return;
        if (line != field) WrittenBackAs(line, field);
    }
    void Integer(std::int32_t field) { Number(field); }
    void Byte(std::uint8_t field) { Number(field); }

    std::optional<Message> Finish() {
        const bool ranOut = ranOut_; // before the look past the last field below
        std::string line;
        if (NextLine(line))
            loss_ = Message(
                QT_TRANSLATE_NOOP("Message", "line %1 \"%2\" lies past the last of the %3 lines"),
                lineNumber_, Printable(line), kRecordLines);
        else if (ranOut && firstBlank_ > 0)
            loss_ =
                Message(QT_TRANSLATE_NOOP("Message", "line %1 is blank where a number belongs, so "
                                                     "each later line is read one field early"),
                        firstBlank_);
        return loss_;
    }

  private:
    void Number(std::int32_t field) {
        std::string line;
        std::string_view token;
        while (NextLine(line) && (token = WithoutBlanksAround(line)).empty())
            if (firstBlank_ == 0) firstBlank_ = lineNumber_;
        if (token.empty()) return;
        if (ToInt32(token) != field) WrittenBackAs(line, std::to_string(field));
    }

    bool NextLine(std::string& line) {
        if (loss_) return false;
        if (lines_.AtEnd()) {
            ranOut_ = true;
            return false;
        }
        ++lineNumber_;
        lines_.Text(line);
        return true;
    }

    void WrittenBackAs(std::string_view line, std::string_view written) {
        loss_ =
            Message(QT_TRANSLATE_NOOP("Message", "line %1 \"%2\" would be written back as \"%3\""),
                    lineNumber_, Printable(line), Printable(written));
    }

    Reader lines_;
    int lineNumber_ = 0;
    int firstBlank_ = 0; // the first blank line skipped for a number, 0 when none
    bool ranOut_ = false;
    std::optional<Message> loss_;
};

} // namespace

std::optional<Message> WriteBackLoss(std::string_view bytes, const tmy& my) {
    WriteBackCheck check(bytes);
    VisitFields(my, check);
    return check.Finish();
}

bool ParseRecord(std::string_view bytes, tmy& my) {
    Reader reader(bytes);
    VisitFields(my, reader);
    return !reader.RanOut();
}

std::string FormatRecord(const tmy& my) {
    std::string out;
    out.reserve(kRecordLines * 5 + my.Spare0.size() + my.SpareText1.size() + my.SpareText2.size() +
                my.SpareText3.size());
    Writer writer(out);
    VisitFields(my, writer);
    return out;
}

} // namespace dorobera
