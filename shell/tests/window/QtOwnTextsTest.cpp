// Qt's own dialogs and menus in the language of the run.
#include "shell/window/QtOwnTexts.h"

#include "texts/tests/TextTestSupport.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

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

TEST(QtOwnTextsTest, ALanguageQtHasNoTranslationForTakesTheTablesWordsNotTheLastLanguages)
{
    const Testing::CultureRestorer restorer;
    QUORBEL_REQUIRE_LANGUAGE("hy");
    ASSERT_TRUE(QtOwnTexts::Install(QStringLiteral("de")));
    const QString german = Undo();
    // Qt ships no Armenian: the German of the run before must not stay.
    AppResources::SetCulture(QStringLiteral("hy"));
    EXPECT_FALSE(QtOwnTexts::Install(QStringLiteral("hy")));
    EXPECT_NE(Undo(), german);
    EXPECT_EQ(Undo(), AppResources::gen_undo());
    // What the table has no word for stays as Qt has it.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    QtOwnTexts::Install(QStringLiteral("en"));
}

TEST(QtOwnTextsTest, WhereQtShipsNoTranslationItsStandardButtonsTakeTheTablesWords)
{
    const Testing::CultureRestorer restorer;
    QUORBEL_REQUIRE_LANGUAGE("hy");
    for (const char* code : {"bn", "hi", "hy", "in", "th", "vi"}) {
        SCOPED_TRACE(code);
        AppResources::SetCulture(QString::fromLatin1(code));
        EXPECT_FALSE(QtOwnTexts::Install(QString::fromLatin1(code)));
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                             | QDialogButtonBox::No | QDialogButtonBox::Save | QDialogButtonBox::Open);
        const std::pair<QDialogButtonBox::StandardButton, QString> expected[] = {
            {QDialogButtonBox::Ok, AppResources::gen_ok()},     {QDialogButtonBox::Cancel, AppResources::gen_cancel()},
            {QDialogButtonBox::Yes, AppResources::gen_yes()},   {QDialogButtonBox::No, AppResources::gen_no()},
            {QDialogButtonBox::Save, AppResources::gen_save()}, {QDialogButtonBox::Open, AppResources::gen_open()}};
        for (const auto& [button, text] : expected)
            EXPECT_EQ(box.button(button)->text(), text);
        // The table's words, not Qt's English (Cancel is translated in each).
        EXPECT_NE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
        // And a text field's menu.
        EXPECT_EQ(Undo(), AppResources::gen_undo());
    }
    // A language Qt translates keeps Qt's own words.
    AppResources::SetCulture(QStringLiteral("de"));
    ASSERT_TRUE(QtOwnTexts::Install(QStringLiteral("de")));
    EXPECT_NE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
              QStringLiteral("Cancel"));
    QtOwnTexts::Install(QStringLiteral("en"));
}

} // namespace
} // namespace Quorbel
