/*
 * Turns argv into a CommandLine: either settings to run with, or an answer already printed and an
 * exit code. Arguments are first made into text that can carry any byte, Qt's own options are
 * dropped, and QCommandLineParser reads the rest. A parse error is refused first, then --help and
 * --version are answered, then combinations and single values are checked, and only then is the
 * result filled in. Paths go back through ArgumentBytes on the way out, so they leave as the bytes
 * that came in. Refusals print one line and end with exit code 2.
 */
#include "app/CommandLine.h"

#include "app/Bindings.h"
#include "app/Caption.h"
#include "app/ReplayExport.h"
#include "app/Settings.h"
#include "app/SettingsText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <string_view>

namespace dorobera {

namespace {

// Exists only to give the free functions here a tr() whose translation context is "CommandLine";
// renaming that context would lose the texts already translated under it.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// The answer has been printed: the program ends with `exitCode`.
CommandLine Answered(int exitCode) {
    CommandLine answered;
    answered.play = false;
    answered.exitCode = exitCode;
    return answered;
}

// The options every Qt program takes (QGuiApplication and QApplication read them
// themselves): passed over here, each with its value when it takes one, in either the
// single- or the double-dash form.
struct QtOption {
    const char* name;
    // Says whether the next argument belongs to the option when no '=' joins a value to it.
    bool takesValue;
};
// Names stand without dashes, as QtOptionLength strips them before comparing. A wrong flag shows
// at once: true where there is no value swallows the argument after it, false where there is one
// leaves the value behind to be read as a FILE.
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true},
    {"qwindowicon", true},     {"icon", true},
    {"qwindowtitle", true},    {"title", true},
    {"display", true},         {"name", true},
    {"style", true},           {"stylesheet", true},
    {"session", true},         {"reverse", false},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"sync", false},
    {"qmljsdebugger", false},
};

// The one line an option the program cannot take gets.
void Refuse(std::FILE* err, const QString& why) {
    // A null stream drops only the words; the callers still return Answered(2) after this.
    if (err == nullptr) return;
    std::fprintf(err, "dorobera: %s\n", qPrintable(Texts::tr("%1 (see dorobera --help)").arg(why)));
}

// How many arguments from `at` are one of Qt's own options: 0, 1 or 2.
int QtOptionLength(const QStringList& args, int at) {
    // The double dash is cut to a single one first, so both forms go through the same test.
    // "-platform xcb" gives 2, "--platform=xcb" gives 1 because the value is joined, and a
    // "-platform" that ends the list gives 1, as nothing follows it to skip.
    QString arg = args[at];
    if (arg.startsWith(QLatin1String("--"))) arg.remove(0, 1);
    if (!arg.startsWith(QLatin1Char('-'))) return 0;
    arg.remove(0, 1);
    const bool joined = arg.contains(QLatin1Char('='));
    const QString name = arg.section(QLatin1Char('='), 0, 0);
    for (const QtOption& o : kQtOptions)
        if (name == QLatin1String(o.name))
            return o.takesValue && !joined && at + 1 < args.size() ? 2 : 1;
    return 0;
}

// The length of the valid UTF-8 sequence `bytes` begins with; 0 when it begins with none
// (a stray byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view bytes) {
    // Plain char may be signed, and a byte such as 0xE3 would then compare as a negative number;
    // the cast keeps the range tests below true. The first byte is read unchecked, so `bytes` must
    // not be empty.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // Only the second byte's range depends on the lead. After E0 it starts at A0 and after F0 at
    // 90, or the form would be overlong; after ED it stops at 9F, which keeps surrogates out (ED
    // A0 80 would be U+D800); after F4 it stops at 8F, the end of Unicode. Leads C0, C1 and F5
    // upward begin nothing valid.
    unsigned low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, so a sequence cut off by the end of the argument is refused before
    // its missing bytes are read.
    if (bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// A path is bytes, and a file manager passes a name in whatever bytes it has on the disk.
// An argument becomes text for the parser as UTF-8, and every byte that is no part of
// valid UTF-8 a lone surrogate U+DC80..U+DCFF, which no decoded text holds; the parser
// hands it back as it took it, and ArgumentBytes gives the very bytes again, whatever the
// locale. Shown, such a byte is a replacement character.
constexpr char16_t kEscapedByte = 0xDC00;

// Walks the bytes one valid sequence at a time and escapes a single byte where none begins, then
// tries again at the next. A lone E9 becomes U+DCE9. Bytes below 0x80 are always valid by
// themselves, so escapes stay within U+DC80 to U+DCFF.
QString ArgumentText(std::string_view bytes) {
    QString text;
    for (std::size_t at = 0; at < bytes.size();) {
        if (const std::size_t n = Utf8SequenceLength(bytes.substr(at))) {
            text += QString::fromUtf8(bytes.data() + at, qsizetype(n));
            at += n;
        } else {
            text += QChar(char16_t(kEscapedByte + static_cast<unsigned char>(bytes[at])));
            ++at;
        }
    }
    return text;
}

std::string ArgumentBytes(const QString& text) {
    std::string bytes;
    for (qsizetype at = 0; at < text.size();) {
        // Undoes ArgumentText. A real character may also have a low half in the escape range:
        // U+1F480 is D83D DC80. It is not mistaken for an escape, because its high half comes
        // first and the step below takes both units together.
        const char16_t unit = text[at].unicode();
        if (unit >= kEscapedByte + 0x80 && unit <= kEscapedByte + 0xFF) {
            bytes += static_cast<char>(unit - kEscapedByte);
            ++at;
            continue;
        }
        // A surrogate pair must be encoded in one piece; each half alone is no character and would
        // come out as a replacement.
        const qsizetype n =
            QChar::isHighSurrogate(unit) && at + 1 < text.size() && text[at + 1].isLowSurrogate()
                ? 2
                : 1;
        bytes += QStringView(text).mid(at, n).toUtf8().toStdString();
        at += n;
    }
    return bytes;
}

} // namespace

// The order of the steps decides which answer wins: an unknown option is refused even beside
// --help, while --help beside a bad --zoom or clashing options still prints the help.
CommandLine ReadCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(Texts::tr(
        "ドロベラ とぽてむ: drop droppings on the cars below. Hold the left mouse button on "
        "the field to charge, release to drop, right-click for gas; START begins a round.\n"
        "\n"
        "A FILE named alone is a replay to show, as with --replay."));
    const QCommandLineOption help({"h", "help"}, Texts::tr("Show this help and exit."));
    const QCommandLineOption version({"v", "version"}, Texts::tr("Show the version and exit."));
    const QCommandLineOption silent(
        "silent", Texts::tr("Play without sound, on a machine with no sound device."));
    // The limits come from the same setting the check further down uses, so the help and the
    // refusal name the same range. The setting "zoom" must exist, as the pointer is used untested.
    const QCommandLineOption zoom(
        "zoom",
        Texts::tr("Draw the window N times as large, N from %1 to %2; Ctrl+Plus and Ctrl+Minus "
                  "change it while playing.")
            .arg(SettingOf("zoom")->least)
            .arg(SettingOf("zoom")->most),
        QStringLiteral("N"));
    const QCommandLineOption mute(
        "mute", Texts::tr("Start with the sound muted; M mutes and unmutes while playing."));
    const QCommandLineOption noRumble(
        "no-rumble", Texts::tr("Never shake the gamepad (the rumble setting says the same)."));
    const QCommandLineOption verify(
        "verify-replay",
        Texts::tr("Play the replay FILE again at full speed, without a window or sound, print "
                  "its score and whether the score, the records and the round-end screen "
                  "match the file; a round-end screen drawn with other pictures is not "
                  "compared, and said so. Exit with 0 only when everything compared matches."),
        QStringLiteral("FILE"));
    const QCommandLineOption watch(
        "replay",
        Texts::tr("Show the replay FILE in the window at its real speed; START or closing the "
                  "window ends it. The records are left as they are."),
        QStringLiteral("FILE"));
    const QCommandLineOption scores(
        "scores", Texts::tr("Print the hall of fame, the ten best rounds, as tab-separated text "
                            "under a header line (rank, score, combo, pierce, date, name, "
                            "verified, replay file) and exit."));
    // The parser gives an option one value at most, so REPLAY is the option's value and OUT
    // arrives as a positional argument.
    const QCommandLineOption exportVideo(
        "export",
        Texts::tr("Write the replay REPLAY as the video OUT (named after it, REPLAY OUT), with "
                  "no window and no sound device: %1 (VP9 and Opus), %2 (H.264 and AAC, when "
                  "this system's FFmpeg has them) or %3, by OUT's suffix; at zoom %4 unless "
                  "--zoom says otherwise. Exit with 0 only when the file is complete.")
            .arg(QStringLiteral(".webm"), QStringLiteral(".mp4"), QStringLiteral(".gif"))
            .arg(kExportZoom),
        QStringLiteral("REPLAY"));
    // Declared without a value, because the date may be left out; a date therefore arrives as a
    // positional argument and is taken from `files` below.
    const QCommandLineOption daily(
        "daily",
        Texts::tr("Play the daily round: the same cars for every player on a day in universal "
                  "time. With a DATE (YYYY-MM-DD) of a past day, that day's round as practice; "
                  "with --scores, print the daily table instead of the hall of fame."));
    const QCommandLineOption checkShare(
        "check-share",
        Texts::tr("Say whether the replay FILE is a verified daily round of the day, score, "
                  "combo and pierce chain the share LINE names, with its tag; the replay is "
                  "played as --verify-replay plays it. Exit with 0 only when it is."),
        QStringLiteral("LINE"));
    parser.addOptions({help, version, silent, mute, noRumble, zoom, verify, watch, scores,
                       exportVideo, daily, checkShare});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 Texts::tr("A replay to show, as with --replay."),
                                 QStringLiteral("[FILE]"));

    QStringList all;
    for (int i = 0; i < argc; ++i)
        all << ArgumentText(argv[i]);
    // The parser skips the first entry as the program's name, so one must be there; value(0) gives
    // an empty string when argc is 0.
    QStringList args{all.value(0)};
    for (int i = 1; i < all.size(); ++i) {
        if (const int n = QtOptionLength(all, i)) {
            // The loop's own ++i steps over one argument, so only the rest is added here: for
            // "-platform xcb", n is 2 and i moves on by 1.
            i += n - 1;
            continue;
        }
        args << all[i];
    }
    CommandLine result;
    // parse() only reports an error, where process() would print and end the program itself, past
    // the streams and exit codes kept here.
    QStringList files = parser.parse(args) ? parser.positionalArguments() : QStringList();
    const bool exporting = parser.isSet(exportVideo);
    // With --export a second name is let through, so that the check further down can answer it
    // with what --export takes.
    if (!parser.errorText().isEmpty() || files.size() > (exporting ? 2 : 1)) {
        // Qt's words for what it refused, its full stop dropped to go on the one line.
        QString why = parser.errorText().isEmpty()
                          ? Texts::tr("unexpected argument '%1'").arg(files[1])
                          : parser.errorText();
        if (why.endsWith('.') || why.endsWith(QStringLiteral("。"))) why.chop(1);
        Refuse(err, why);
        return Answered(2);
    }
    // After --daily the one argument is its date; after --check-share, the replay to check.
    QString dailyDate, shareReplay;
    // Taken out before the combinations are counted, or the date or the checked replay would count
    // as a FILE to show. With --scores the date stays in `files`, and the count below then refuses
    // it.
    if (parser.isSet(daily) && !parser.isSet(scores) && !files.isEmpty())
        dailyDate = files.takeFirst();
    else if (parser.isSet(checkShare) && !files.isEmpty())
        shareReplay = files.takeFirst();
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // Without an application object Qt's help text holds this placeholder in place of the
        // program's name.
        text.replace(QStringLiteral("<executable_name>"), QString::fromUtf8(kProgramName));
        const std::vector<KeyBinding>& table = DefaultKeyBindings();
        // The default table must keep a row named "controls": the result of BindingNamed is used
        // without a test.
        text +=
            QLatin1Char('\n') + Texts::tr("Keys:") + QLatin1Char('\n') + KeysHelp(table) +
            QLatin1Char('\n') + Texts::tr("Gamepad buttons:") + QLatin1Char('\n') +
            PadsHelp(table) + QLatin1Char('\n') +
            Texts::tr("Every action can be bound to other keys and buttons: %1 on the title or\n"
                      "after a round opens the Controls window, and the section [controls] of\n"
                      "  %2\n"
                      "keeps the bindings, an action a line (charge=Space, gas=X, Up,\n"
                      "start=pad:start), each line in place of the action's default keys and\n"
                      "buttons.\n")
                .arg(KeysText(*BindingNamed(table, "controls")),
                     QString::fromStdString(SettingsPath()));
        if (out != nullptr) std::fputs(text.toLocal8Bit().constData(), out);
        return Answered(0);
    }
    if (parser.isSet(version)) {
        if (out != nullptr) std::fprintf(out, "dorobera %s\n", DOROBERA_VERSION);
        return Answered(0);
    }
    // Counts the modes asked for; more than one is refused. --replay and a bare FILE share one
    // term, so "--replay a.rep b.rep" counts as 1 and needs the last clause. When exporting, the
    // positional name is OUT and is not counted.
    if (int(parser.isSet(verify)) + int(parser.isSet(watch) || (!files.isEmpty() && !exporting)) +
                int(parser.isSet(scores)) + int(exporting) + int(parser.isSet(checkShare)) >
            1 ||
        (parser.isSet(watch) && !files.isEmpty())) {
        Refuse(err, Texts::tr("--verify-replay, --replay (or a FILE), --scores, --export and "
                              "--check-share do not go together"));
        return Answered(2);
    }
    if (exporting &&
        (files.size() != 1 || files.first().isEmpty() || parser.value(exportVideo).isEmpty())) {
        Refuse(err, Texts::tr("--export takes a replay and the name of the video to write"));
        return Answered(2);
    }
    // --daily is not in the count above since it may go with --scores, so its other clashes are
    // tested here.
    if (parser.isSet(daily) &&
        (parser.isSet(verify) || parser.isSet(watch) || parser.isSet(checkShare) || exporting)) {
        Refuse(err, Texts::tr("--daily goes with nothing but --scores and the play options"));
        return Answered(2);
    }
    // An empty argument counts as no date given, which means today's round.
    if (!dailyDate.isEmpty()) {
        result.dailyDate = ParseDayDate(ArgumentBytes(dailyDate));
        if (!result.dailyDate) {
            Refuse(err, Texts::tr("--daily takes a date as YYYY-MM-DD, not '%1'").arg(dailyDate));
            return Answered(2);
        }
    }
    if (parser.isSet(checkShare) && shareReplay.isEmpty()) {
        Refuse(err, Texts::tr("--check-share takes the share LINE and the replay FILE"));
        return Answered(2);
    }
    if (parser.isSet(zoom)) {
        const Setting& limits = *SettingOf("zoom");
        // toInt clears `number` for text such as "2x" or "1.5" and for values too large for an
        // int, so those are refused along with numbers out of range.
        bool number = false;
        result.zoom = parser.value(zoom).toInt(&number);
        if (!number || result.zoom < limits.least || result.zoom > limits.most) {
            Refuse(err, Texts::tr("--zoom takes a whole number from %1 to %2")
                            .arg(limits.least)
                            .arg(limits.most));
            return Answered(2);
        }
    }
    result.silent = parser.isSet(silent);
    result.mute = parser.isSet(mute);
    result.noRumble = parser.isSet(noRumble);
    // An option not given has an empty value, so its field stays empty.
    result.verifyReplay = ArgumentBytes(parser.value(verify));
    if (exporting) {
        result.exportReplay = ArgumentBytes(parser.value(exportVideo));
        result.exportTo = ArgumentBytes(files.first());
    } else {
        // At most one of the two is there, as the checks above refused both together; "dorobera
        // a.rep" and "dorobera --replay a.rep" end up the same.
        result.watchReplay = ArgumentBytes(files.isEmpty() ? parser.value(watch) : files.first());
    }
    result.scores = parser.isSet(scores);
    result.daily = parser.isSet(daily);
    result.shareLine = ArgumentBytes(parser.value(checkShare));
    result.shareReplay = ArgumentBytes(shareReplay);
    return result;
}

} // namespace dorobera
