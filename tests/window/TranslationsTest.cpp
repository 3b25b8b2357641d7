// The window in the player's language: the texts the game adds follow the locale, Qt's
// own buttons with them, while the game's own Japanese texts stay as they are in every
// language.

#include "app/Translations.h"

#include "app/Caption.h"
#include "base/Assets.h"
#include "base/RegularFile.h"
#include "support/WindowFixture.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <vector>

using namespace dorobera;
namespace fs = std::filesystem;

namespace {

class TranslatedWindow : public test::WindowFixture<test::ScriptedRandom> {};

struct Language {
    const char* name;
    QLocale locale;
    QString language;   // what Translations says it speaks
    QString cannotLoad; // a picture that is not there, %1 its path
    QString fifo;       // a message made of a message
    QStringList yesNo;  // Qt's own buttons of the question
};

std::vector<Language> Languages() {
    return {
        {"Japanese",
         QLocale(QLocale::Japanese, QLocale::Japan),
         "ja",
         QString::fromUtf8("画像 %1 を読み込めません: "),
         QString::fromUtf8("通常のファイルではなく名前付きパイプ (FIFO)です"),
         {QString::fromUtf8("はい(&Y)"), QString::fromUtf8("いいえ(&N)")}},
        {"English",
         QLocale(QLocale::English, QLocale::UnitedStates),
         "",
         "Cannot load picture %1: ",
         "it is a named pipe (FIFO), not a regular file",
         {"&Yes", "&No"}},
        // Qt speaks French, the game does not: English throughout, the buttons too.
        {"French",
         QLocale(QLocale::French, QLocale::France),
         "",
         "Cannot load picture %1: ",
         "it is a named pipe (FIFO), not a regular file",
         {"&Yes", "&No"}},
    };
}

} // namespace

TEST_F(TranslatedWindow, AMissingPictureIsToldInThePlayersLanguage) {
    fs::remove(root + kTitlePicture);
    for (const Language& l : Languages()) {
        SCOPED_TRACE(l.name);
        const Translations translations(l.locale);
        EXPECT_EQ(translations.Language(), l.language);
        test::BoxAnswerer boxes;
        auto form = Open();
        ASSERT_TRUE(WaitFor([&] { return boxes.texts.size() == 1; }));
        EXPECT_EQ(boxes.titles[0], QString::fromUtf8(kApplicationTitle));
        const QString path = QString::fromStdString(root + kTitlePicture);
        EXPECT_TRUE(boxes.texts[0].startsWith(l.cannotLoad.arg(path)))
            << boxes.texts[0].toStdString();
        EXPECT_EQ(boxes.buttons[0], QStringList{"OK"}) << "Qt's own word, in Japanese too";
        EXPECT_EQ(Translated(FileRefusal::NotRegular(S_IFIFO).Reason()), l.fifo);
    }
}

TEST_F(TranslatedWindow, TheGamesOwnTextsStayWhateverTheLanguage) {
    for (const Language& l : Languages()) {
        SCOPED_TRACE(l.name);
        const Translations translations(l.locale);
        auto form = Open();
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(kStartCaption));
        EXPECT_EQ(Probe(*form).Button1()->text(), "START");
        form->activateWindow();
        form->setFocus();
        test::BoxAnswerer boxes;
        boxes.answer = QMessageBox::NoButton;
        QTest::keyClick(form.get(), Qt::Key_Return);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.titles[0], QString::fromUtf8(kApplicationTitle));
        EXPECT_EQ(boxes.texts[0], QString::fromUtf8("初期化しますがよろしいですか？"));
        EXPECT_EQ(boxes.buttons[0], l.yesNo);
    }
}
