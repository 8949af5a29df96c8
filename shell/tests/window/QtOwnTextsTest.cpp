// Qt's own dialogs and menus in the language of the run.
#include "shell/window/QtOwnTexts.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// A text box's context menu entry, as Qt's own code asks for it.
QString Undo() { return QCoreApplication::translate("QLineEdit", "&Undo"); }

struct Translated {
    const char* code;
    const char* file;
};

TEST(QtOwnTextsTest, EachLanguageQtTranslatesGetsItsMenusAndEnglishTakesThemBack)
{
    for (const Translated& language : {Translated{"de", "qtbase_de"}, Translated{"ru", "qtbase_ru"},
                                       Translated{"ja", "qtbase_ja"}, Translated{"zh", "qtbase_zh_CN"},
                                       Translated{"pt", "qtbase_pt_BR"}, Translated{"ar", "qtbase_ar"}}) {
        SCOPED_TRACE(language.code);
        EXPECT_EQ(QtOwnTexts::FileName(QString::fromLatin1(language.code)), QString::fromLatin1(language.file));
        ASSERT_TRUE(QtOwnTexts::Install(QString::fromLatin1(language.code)));
        EXPECT_NE(Undo(), QStringLiteral("&Undo"));
    }
    EXPECT_FALSE(QtOwnTexts::Install(QStringLiteral("en")));
    EXPECT_EQ(Undo(), QStringLiteral("&Undo"));
}

TEST(QtOwnTextsTest, ALanguageQtHasNoTranslationForLeavesItsTextsEnglish)
{
    ASSERT_TRUE(QtOwnTexts::Install(QStringLiteral("de")));
    // Qt ships no Armenian: the German of the run before must not stay.
    EXPECT_FALSE(QtOwnTexts::Install(QStringLiteral("hy")));
    EXPECT_EQ(Undo(), QStringLiteral("&Undo"));
}

} // namespace
} // namespace Quorbel
