#include "app/Translations.h"

#include "app/Caption.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace dorobera {

namespace {

// Where lrelease's files are embedded (qt_add_translations in CMakeLists.txt).
constexpr const char* kTranslationFolder = ":/i18n";

} // namespace

Translations::Translations(const QLocale& locale) {
    if (!game_.load(locale, QString::fromUtf8(kProgramName), QStringLiteral("_"),
                    QLatin1String(kTranslationFolder)))
        return;
    QCoreApplication::installTranslator(&game_);
    // Qt's words in the game's language only: a language the game does not speak stays
    // English throughout, buttons included.
    if (qt_.load(QStringLiteral("qtbase_") + game_.language(),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
}

QString Translated(const Message& message) {
    return QString::fromStdString(message.Render([](const char* source) {
        return QCoreApplication::translate(kMessageContext, source).toStdString();
    }));
}

} // namespace dorobera
