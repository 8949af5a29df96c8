/*
 * Checks the table of packaged fonts, first as text and then against the font files themselves.
 * The first test takes each entry apart into file name and family; the second feeds the same two
 * halves to DeclaredFamilies, which loads the file into Qt and returns what it really declares.
 * Both run in a fixture that points QUORBEL_ASSETS at the source assets, so the font files must
 * have been built there beforehand.
 */
#include "resources/FontManager.h"

#include "core/files/WFile.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRawFont>
#include <QSet>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

class PackagedFonts : public testing::Test {
protected:
    void SetUp() override { qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS); }
    // The variable belongs to the whole process, so a later test would inherit it if it stayed
    // set.
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }
};

TEST_F(PackagedFonts, TableNumbersFilesOneToThirtyThreeWithoutTenTwentySixAndTwentySeven)
{
    QStringList expected;
    for (int n = 1; n <= 33; ++n) {
        if (n != 10 && n != 26 && n != 27)
            expected << QStringLiteral("font_%1.ttf").arg(n);
    }
    QStringList files;
    QSet<QString> families;
    for (const QString& entry : FontManager::FontsName) {
        // The '#' parts file name from family, so a second one would leave the split ambiguous.
        EXPECT_EQ(entry.count(u'#'), 1) << entry.toStdString();
        files << FontManager::FileName(entry);
        EXPECT_FALSE(FontManager::FamilyName(entry).isEmpty()) << entry.toStdString();
        families.insert(FontManager::FamilyName(entry));
    }
    EXPECT_EQ(files, expected);
    EXPECT_EQ(families.size(), 30) << "every packaged font is a family of its own";
    EXPECT_TRUE(FontManager::FontsName[0].startsWith("font_1.ttf#"));
}

// The families a packaged file declares, with its licence beside it.
QStringList DeclaredFamilies(const QString& uri)
{
    const QString path = IO::WFile(uri).FileFullPath();
    EXPECT_TRUE(QFileInfo::exists(QString(path).replace(".ttf", ".copyright"))) << path.toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << path.toStdString() << " is missing: build the quorbel_packaged_fonts target";
        return {};
    }
    // Data that Qt can't load gives the id -1, for which the family list is empty, so a damaged
    // file shows up as a mismatch at the caller.
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // Unregistered at once, so one file's font isn't still installed while the next is examined.
    QFontDatabase::removeApplicationFont(id);
    return families;
}

// Each shipped file must declare exactly the family the table gives the
// drawing engine, or text falls back to another face without a word.
TEST_F(PackagedFonts, EveryFileIsShippedWithItsLicenceAndDeclaresTheTablesFamily)
{
    for (const QString& entry : FontManager::FontsName) {
        const QString uri = QString::fromLatin1(FontManager::FolderUri) + FontManager::FileName(entry);
        EXPECT_EQ(DeclaredFamilies(uri), QStringList{FontManager::FamilyName(entry)}) << uri.toStdString();
    }
    EXPECT_EQ(DeclaredFamilies(FontManager::UiBoldFontUri), QStringList{FontManager::UiBoldFamily});
    QFile bold(IO::WFile(FontManager::UiBoldFontUri).FileFullPath());
    ASSERT_TRUE(bold.open(QIODevice::ReadOnly));
    EXPECT_GE(QRawFont(bold.readAll(), 12).weight(), QFont::Bold);
}

} // namespace
} // namespace Quorbel
