#include "window/CommandLine.h"

#include <QCommandLineParser>
#include <QStringList>

namespace dorobera {

namespace {

// The answer has been printed: the program ends with `exitCode`.
CommandLine Answered(int exitCode) {
    CommandLine answered;
    answered.play = false;
    answered.exitCode = exitCode;
    return answered;
}

} // namespace

CommandLine ReadCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "ドロベラ とぽてむ: drop droppings on the cars below. Hold the left mouse button on "
        "the field to charge, release to drop, right-click for gas; START begins a round."));
    const QCommandLineOption help({"h", "help"}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({"v", "version"},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption silent(
        "silent", QStringLiteral("Play without sound, on a machine with no sound device."));
    const QCommandLineOption mute(
        "mute", QStringLiteral("Start with the sound muted; M mutes and unmutes while playing."));
    const QCommandLineOption verify(
        "verify-replay",
        QStringLiteral("Play the replay FILE again at full speed, without a window or sound, "
                       "print its score and whether the score, the records and the round-end "
                       "screen match the file; exit with 0 only when they all do."),
        QStringLiteral("FILE"));
    const QCommandLineOption watch(
        "replay",
        QStringLiteral("Show the replay FILE in the window at its real speed; START or closing "
                       "the window ends it. The records are left as they are."),
        QStringLiteral("FILE"));
    parser.addOptions({help, version, silent, mute, verify, watch});

    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    CommandLine result;
    if (!parser.parse(args) || !parser.positionalArguments().isEmpty()) {
        QString why = parser.errorText().isEmpty() ? QStringLiteral("unexpected argument '%1'")
                                                         .arg(parser.positionalArguments().first())
                                                   : parser.errorText();
        if (why.endsWith('.')) why.chop(1);
        std::fprintf(err, "dorobera: %s (see dorobera --help)\n", qPrintable(why));
        return Answered(2);
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("dorobera"));
        std::fputs(text.toLocal8Bit().constData(), out);
        return Answered(0);
    }
    if (parser.isSet(version)) {
        std::fprintf(out, "dorobera %s\n", DOROBERA_VERSION);
        return Answered(0);
    }
    if (parser.isSet(verify) && parser.isSet(watch)) {
        std::fprintf(err, "dorobera: --verify-replay and --replay do not go together (see "
                          "dorobera --help)\n");
        return Answered(2);
    }
    result.silent = parser.isSet(silent);
    result.mute = parser.isSet(mute);
    result.verifyReplay = parser.value(verify).toStdString();
    result.watchReplay = parser.value(watch).toStdString();
    return result;
}

} // namespace dorobera
