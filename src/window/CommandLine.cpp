/*
 * Turns the program's arguments into a CommandLine. The arguments are decoded, Qt's own options
 * are taken out, and QCommandLineParser reads the rest. Parse errors are dealt with first, then
 * help and version, then options that exclude each other, then the zoom range. Each of these exits
 * returns through Answered(), with code 0 for text that was asked for and 2 for a refusal; a
 * result that gets past them all keeps the defaults of CommandLine for whatever was not given.
 */
#include "window/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace dorobera {

namespace {

// Gives tr() the translation context "CommandLine" in these free functions, which have no QObject
// class to take one from.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// The answer has been printed: the program ends with `exitCode`.
CommandLine Answered(int exitCode) {
    // A fresh object, so options read before a refusal do not leak into the answer.
    CommandLine answered;
    answered.play = false;
    answered.exitCode = exitCode;
    return answered;
}

// The options every Qt program takes (QGuiApplication and QApplication read them
// themselves): passed over here, each with its value when it takes one, in either the
// single- or the double-dash form.
struct QtOption {
    // Written without dashes, since QtOptionLength strips them before it compares.
    const char* name;
    bool takesValue;
};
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
    std::fprintf(err, "dorobera: %s\n", qPrintable(Texts::tr("%1 (see dorobera --help)").arg(why)));
}

// How many arguments from `at` are one of Qt's own options: 0, 1 or 2.
int QtOptionLength(const QStringList& args, int at) {
    // Works on a copy, cutting "--name" to "-name" and then to "name". A lone "-" or "--" ends as
    // an empty name, matches nothing and is left for the parser.
    QString arg = args[at];
    if (arg.startsWith(QLatin1String("--"))) arg.remove(0, 1);
    if (!arg.startsWith(QLatin1Char('-'))) return 0;
    arg.remove(0, 1);
    // A value joined with '=' sits in the same argument, so the next one must not be skipped.
    // "-platform offscreen" gives 2, "--platform=offscreen" gives 1, and "-platform" as the last
    // argument gives 1.
    const bool joined = arg.contains(QLatin1Char('='));
    const QString name = arg.section(QLatin1Char('='), 0, 0);
    for (const QtOption& o : kQtOptions)
        if (name == QLatin1String(o.name))
            return o.takesValue && !joined && at + 1 < args.size() ? 2 : 1;
    return 0;
}

} // namespace

// Refusals go to `err` as one line, help and version to `out`; nothing here ends the program, the
// caller does so by the returned exit code.
CommandLine ReadCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(Texts::tr(
        "ドロベラ とぽてむ: drop droppings on the cars below. Hold the left mouse button on "
        "the field to charge, release to drop, right-click for gas; START begins a round.\n"
        "\n"
        "Keys: Z or Down held charges and drops, X or Up spends the gas; P, Pause or Esc "
        "pauses a round; M mutes; Ctrl+Plus and Ctrl+Minus zoom; F11 or Alt+Enter fills "
        "the screen. Before the first START, Enter asks to reset the records and R shows "
        "the best round kept; once START has been pressed, Enter and Space press it. H, "
        "on the title or after a round, opens the hall of fame.\n"
        "\n"
        "A FILE named alone is a replay to show, as with --replay."));
    const QCommandLineOption help({"h", "help"}, Texts::tr("Show this help and exit."));
    const QCommandLineOption version({"v", "version"}, Texts::tr("Show the version and exit."));
    const QCommandLineOption silent(
        "silent", Texts::tr("Play without sound, on a machine with no sound device."));
    const QCommandLineOption zoom("zoom",
                                  Texts::tr("Draw the window N times as large, N from 1 to 8; "
                                            "Ctrl+Plus and Ctrl+Minus change it while playing."),
                                  QStringLiteral("N"));
    const QCommandLineOption mute(
        "mute", Texts::tr("Start with the sound muted; M mutes and unmutes while playing."));
    const QCommandLineOption verify(
        "verify-replay",
        Texts::tr("Play the replay FILE again at full speed, without a window or sound, print "
                  "its score and whether the score, the records and the round-end screen "
                  "match the file; exit with 0 only when they all do."),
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
    parser.addOptions({help, version, silent, mute, zoom, verify, watch, scores});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 Texts::tr("A replay to show, as with --replay."),
                                 QStringLiteral("[FILE]"));

    QStringList all;
    for (int i = 0; i < argc; ++i)
        all << QString::fromLocal8Bit(argv[i]);
    // The parser takes the first entry for the program's name and does not read it as an option;
    // value(0) supplies an empty one if argc is 0.
    QStringList args{all.value(0)};
    for (int i = 1; i < all.size(); ++i) {
        // Qt's options have to go before parsing, as the parser knows only those added above and
        // would refuse the others. The loop's own ++i passes one argument, hence n - 1: a
        // two-argument option moves i on by two in all.
        if (const int n = QtOptionLength(all, i)) {
            i += n - 1;
            continue;
        }
        args << all[i];
    }
    CommandLine result;
    // parse() reports an error back, where process() would print it and exit by itself. After a
    // failed parse `files` is empty and errorText() tells the cause.
    const QStringList files = parser.parse(args) ? parser.positionalArguments() : QStringList();
    if (!parser.errorText().isEmpty() || files.size() > 1) {
        // Qt's words for what it refused, its full stop dropped to go on the one line.
        QString why = parser.errorText().isEmpty()
                          ? Texts::tr("unexpected argument '%1'").arg(files[1])
                          : parser.errorText();
        if (why.endsWith('.') || why.endsWith(QStringLiteral("。"))) why.chop(1);
        Refuse(err, why);
        return Answered(2);
    }
    // Help comes before version and before the checks below, so "--help --zoom 99" still prints
    // the help, while an unknown option beside --help has been refused already.
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // Qt writes this placeholder where no QCoreApplication exists to tell the program's name.
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("dorobera"));
        std::fputs(text.toLocal8Bit().constData(), out);
        return Answered(0);
    }
    if (parser.isSet(version)) {
        std::fprintf(out, "dorobera %s\n", DOROBERA_VERSION);
        return Answered(0);
    }
    // Counts the modes asked for, with --replay and a bare FILE as one: "--verify-replay a
    // --scores" makes 1 + 0 + 1 = 2 and is refused. "--replay a b" makes only 1, so the last
    // condition catches that pair.
    if (int(parser.isSet(verify)) + int(parser.isSet(watch) || !files.isEmpty()) +
                int(parser.isSet(scores)) >
            1 ||
        (parser.isSet(watch) && !files.isEmpty())) {
        Refuse(err, Texts::tr("--verify-replay, --replay (or a FILE) and --scores do not go "
                              "together"));
        return Answered(2);
    }
    if (parser.isSet(zoom)) {
        bool number = false;
        result.zoom = parser.value(zoom).toInt(&number);
        // toInt() clears `number` for text such as "2x", which is refused like a number out of
        // range.
        if (!number || result.zoom < 1 || result.zoom > 8) {
            Refuse(err, Texts::tr("--zoom takes a whole number from 1 to 8"));
            return Answered(2);
        }
    }
    result.silent = parser.isSet(silent);
    result.mute = parser.isSet(mute);
    // value() gives an empty string for an option that was not set, so an empty path here means
    // that the mode was not asked for.
    result.verifyReplay = parser.value(verify).toStdString();
    // At most one of the two sources is set by now, so neither hides the other.
    result.watchReplay = (files.isEmpty() ? parser.value(watch) : files.first()).toStdString();
    result.scores = parser.isSet(scores);
    return result;
}

} // namespace dorobera
