#include "window/CommandLine.h"

#include <QCommandLineParser>
#include <QStringList>

namespace dorobera {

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
    parser.addOptions({help, version, silent});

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
        return {false, 2, false};
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("dorobera"));
        std::fputs(text.toLocal8Bit().constData(), out);
        return {false, 0, false};
    }
    if (parser.isSet(version)) {
        std::fprintf(out, "dorobera %s\n", DOROBERA_VERSION);
        return {false, 0, false};
    }
    result.silent = parser.isSet(silent);
    return result;
}

} // namespace dorobera
