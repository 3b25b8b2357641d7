#include "app/SettingsText.h"

#include <QString>

#include <charconv>
#include <cstdint>
#include <type_traits>
#include <variant>

namespace dorobera {

const Setting* SettingOf(std::string_view key) {
    for (const Setting& s : kSettings)
        if (s.key == key) return &s;
    return nullptr;
}

namespace {

constexpr std::string_view kGeneral = "General";
constexpr std::string_view kControls = "controls";
// What QSettings writes for a list of no items, and reads as one.
constexpr std::string_view kEmptyList = "@Invalid()";

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && (IsSpace(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool IsUtf8Text(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) return false;
    const QByteArray raw(bytes.data(), qsizetype(bytes.size()));
    return QString::fromUtf8(raw).toUtf8() == raw;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

void AppendCodePoint(std::string& out, char32_t c) {
    out += QString::fromUcs4(&c, 1).toStdString();
}

// A value as QSettings reads it: blanks around it dropped, "..." keeps what it
// encloses, a backslash escapes (\n, \t, \", \\, \x and hex digits, \ and octal digits,
// ...), a ';' outside quotes starts a comment, "@@" at the start stands for one '@'. A
// ',' outside quotes makes a list, which is no single value: nothing.
std::optional<std::string> Unescaped(std::string_view raw) {
    raw = Trimmed(raw);
    std::string out;
    std::size_t kept = 0; // what stays when blanks outside quotes end the value
    bool quoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '"') {
            quoted = !quoted;
            kept = out.size();
        } else if (c == '\\' && i + 1 < raw.size()) {
            const char e = raw[++i];
            int base = e == 'x' ? 16 : (e >= '0' && e <= '7') ? 8 : 0;
            if (base != 0) {
                std::uint32_t value = 0;
                std::size_t j = base == 16 ? i + 1 : i;
                for (; j < raw.size() && DigitValue(raw[j]) < base; ++j)
                    value =
                        (value * std::uint32_t(base) + std::uint32_t(DigitValue(raw[j]))) & 0xFFFF;
                i = j - 1;
                AppendCodePoint(out, value);
            } else {
                static constexpr std::string_view kFrom = "abfnrtv", kTo = "\a\b\f\n\r\t\v";
                const std::size_t at = kFrom.find(e);
                out += at == std::string_view::npos ? e : kTo[at];
            }
            kept = out.size();
        } else if (!quoted && c == ';') {
            break;
        } else if (!quoted && c == ',') {
            return std::nullopt;
        } else {
            out += c;
            if (quoted || !IsSpace(c)) kept = out.size();
        }
    }
    out.resize(kept);
    if (out.starts_with("@@")) out.erase(0, 1);
    return out;
}

// The value's text as QSettings writes it, so that it reads back the same there and
// here: quoted when blanks start or end it or it holds a ',', ';' or '='.
std::string Escaped(std::string_view value) {
    std::string out = value.starts_with('@') ? "@" : "";
    bool afterOctal = false;
    for (const char c : value) {
        const bool control = static_cast<unsigned char>(c) < 0x20;
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else if (control || (afterOctal && c >= '0' && c <= '7')) {
            // Octal digits run on as long as there are digits: one written after an
            // octal escape is an escape of its own.
            const auto byte = static_cast<unsigned char>(c);
            out += '\\';
            out += char('0' + (byte >> 6));
            out += char('0' + ((byte >> 3) & 7));
            out += char('0' + (byte & 7));
            afterOctal = true;
            continue;
        } else {
            out += c;
        }
        afterOctal = false;
    }
    const bool quote = !value.empty() && (IsSpace(value.front()) || IsSpace(value.back()) ||
                                          value.find_first_of(",;=") != std::string_view::npos);
    return quote ? '"' + out + '"' : out;
}

void ResetToDefault(PlayerSettings& settings, const Setting& setting) {
    std::visit([&](auto member) { settings.*member = PlayerSettings{}.*member; }, setting.field);
}

// Sets the member from the value's text when it is a valid answer for it.
void Read(PlayerSettings& settings, const Setting& setting, std::string_view text) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, bool>) {
                if (text == "true" || text == "false") settings.*member = text == "true";
            } else if constexpr (std::is_same_v<T, std::string>) {
                settings.*member = std::string(text);
            } else {
                std::string_view digits = text;
                if (digits.starts_with('+')) digits.remove_prefix(1);
                int n = 0;
                const auto [end, error] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), n);
                const bool number = error == std::errc() && end == digits.data() + digits.size();
                if (number && n >= setting.least && n <= setting.most) settings.*member = n;
            }
        },
        setting.field);
}

// The value's text, or nothing when the setting stands at a default that leaves its
// key out.
std::optional<std::string> Written(const PlayerSettings& settings, const Setting& setting) {
    return std::visit(
        [&](auto member) -> std::optional<std::string> {
            const auto& value = settings.*member;
            using T = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                return value ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (value.empty()) return std::nullopt;
                return Escaped(value);
            } else {
                if (!value) return std::nullopt;
                return std::to_string(*value);
            }
        },
        setting.field);
}

const Setting* Find(std::string_view key) {
    for (const Setting& s : kSettings)
        if (s.key == key) return &s;
    return nullptr;
}

// A control line: a later one of the same name takes the value, at the first one's place.
void KeepControl(std::vector<ControlLine>& controls, std::string_view name,
                 std::string_view value) {
    for (ControlLine& line : controls)
        if (line.name == name) return void(line.value = std::string(value));
    controls.push_back({std::string(name), std::string(value)});
}

} // namespace

std::optional<SettingsText> ParseSettings(std::string_view bytes) {
    if (!IsUtf8Text(bytes)) return std::nullopt;
    SettingsText text;
    enum class Section { General, Controls, Other };
    Section section = Section::General; // keys before the first section are the [General] ones
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t lf = rest.find('\n');
        const std::string_view raw = rest.substr(0, lf);
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
        const std::string_view line = Trimmed(raw);
        if (line.empty() || line.starts_with(';') || line.starts_with('#')) continue;
        if (line.starts_with('[') && line.ends_with(']')) {
            const std::string_view name = line.substr(1, line.size() - 2);
            section = SameLetters(name, kGeneral)    ? Section::General
                      : SameLetters(name, kControls) ? Section::Controls
                                                     : Section::Other;
            if (section == Section::Other) text.otherSections += std::string(line) + '\n';
            continue;
        }
        if (section == Section::Other) {
            text.otherSections += std::string(line) + '\n';
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue; // no key: QSettings passes it by
        const std::string_view key = Trimmed(line.substr(0, equals));
        if (section == Section::Controls) {
            KeepControl(text.controls, key, Trimmed(line.substr(equals + 1)));
            continue;
        }
        const Setting* setting = Find(key);
        if (setting == nullptr) {
            text.otherKeys += std::string(line) + '\n';
            continue;
        }
        // A later line of the same key stands, as it does in QSettings; one that holds no
        // valid answer gives the default.
        ResetToDefault(text.choices, *setting);
        if (const std::optional<std::string> value = Unescaped(line.substr(equals + 1)))
            Read(text.choices, *setting, *value);
    }
    return text;
}

std::string FormatSettings(const SettingsText& text) {
    std::string out = "[General]\n";
    for (const Setting& setting : kSettings)
        if (const std::optional<std::string> value = Written(text.choices, setting))
            out += std::string(setting.key) + '=' + *value + '\n';
    out += text.otherKeys;
    if (!text.controls.empty()) {
        out += "\n[" + std::string(kControls) + "]\n";
        for (const ControlLine& line : text.controls)
            out += line.name + '=' + line.value + '\n';
    }
    if (!text.otherSections.empty()) out += '\n' + text.otherSections;
    return out;
}

// The items are found where QSettings finds them: at a ',' outside quotes and not
// escaped, before a ';' that starts a comment. Each is then read as a single value.
std::vector<std::string> ListItems(std::string_view raw) {
    if (Trimmed(raw) == kEmptyList) return {};
    std::vector<std::string> items;
    bool quoted = false;
    std::size_t from = 0, at = 0;
    for (; at < raw.size(); ++at) {
        const char c = raw[at];
        if (c == '\\') {
            ++at;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ',' || c == ';')) {
            items.push_back(Unescaped(raw.substr(from, at - from)).value_or(""));
            from = at + 1;
            if (c == ';') break;
        }
    }
    if (at >= raw.size()) items.push_back(Unescaped(raw.substr(from)).value_or(""));
    return items;
}

std::string ListText(const std::vector<std::string>& items) {
    if (items.empty()) return std::string(kEmptyList);
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : ", ") + Escaped(item);
    return out;
}

} // namespace dorobera
