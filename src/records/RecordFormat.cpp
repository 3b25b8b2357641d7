#include "records/RecordFormat.h"

#include "records/IoError.h"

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

// The offending bytes as they may appear in a UTF-8 message: printable ASCII kept,
// everything else as \xNN, and a long token cut short.
std::string Printable(std::string_view token) {
    constexpr std::size_t kShown = 24;
    std::string out;
    for (std::size_t i = 0; i < token.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        if (c > 0x20 && c < 0x7F) {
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
        const std::size_t lf = bytes_.find('\n', pos_);
        std::size_t end = lf == std::string_view::npos ? bytes_.size() : lf;
        const std::size_t next = lf == std::string_view::npos ? bytes_.size() : lf + 1;
        if (lf != std::string_view::npos && end > pos_ && bytes_[end - 1] == '\r') --end;
        field.assign(bytes_.substr(pos_, end - pos_));
        pos_ = next;
    }

    void Integer(std::int32_t& field) { field = ReadInteger(); }

    // Only the low 8 bits are kept: 300 becomes 44 and -1 becomes 255.
    void Byte(std::uint8_t& field) { field = static_cast<std::uint8_t>(ReadInteger()); }

  private:
    std::int32_t ReadInteger() {
        while (pos_ < bytes_.size() && IsBlank(bytes_[pos_]))
            ++pos_;
        if (pos_ == bytes_.size()) return 0;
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
        return IoError(kInvalidNumberCode, "invalid number on line " + std::to_string(line) +
                                               ": \"" + Printable(token) + "\"");
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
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

} // namespace

void ParseRecord(std::string_view bytes, tmy& my) {
    Reader reader(bytes);
    VisitFields(my, reader);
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
