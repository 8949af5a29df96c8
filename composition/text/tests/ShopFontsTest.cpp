/*
 * Checks how the fonts of a shop package become a font group that the preview list can show.
 * ShopFonts::Read asks a reader for the file of each entry, and the resulting pairs join the name
 * at the entry's index with a copy in the temporary folder. The reader here stands in for the
 * shop: it serves packaged font files through a temporary directory and can refuse chosen entries.
 * Settle runs the asynchronous read to its end so that the tests can look at the finished group.
 */
#include "composition/text/FontsListView.h"
#include "composition/text/ShopFonts.h"

#include "resources/FontDetail.h"
#include "resources/FontManager.h"
#include "resources/ShopCategory.h"
#include "core/files/StorageFolders.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Quorbel::Text {
namespace {

std::shared_ptr<Resources::FontDetail> Font(const QString& entry)
{
    auto font = std::make_shared<Resources::FontDetail>();
    font->text_font_type_path = entry;
    return font;
}

// A package of shop fonts whose entries are packaged font files, read from
// a folder of the test's own; entries named in `failing` do not read.
class ShopFontsTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS); }
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }

    // The returned lambda is a coroutine, and its captures live in the lambda object, not in the
    // coroutine's frame. The reader and the fixture must therefore last until the task ends; the
    // tests pass the reader within the same full expression as Settle.
    ShopFonts::ReadEntry Reader(QStringList failing = {})
    {
        return [this, failing](std::shared_ptr<const Resources::FontDetail> font)
                   -> QCoro::Task<std::optional<IO::WFile>> {
            // Refused before the counter moves, so a failing entry uses up no font file: with
            // b.ttf failing, a.ttf gets font_1.ttf and c.ttf gets font_2.ttf.
            if (failing.contains(font->text_font_type_path))
                co_return std::nullopt;
            const QString source = IO::WFile(QString::fromLatin1(FontManager::FolderUri) + QStringLiteral("font_%1.ttf").arg(++served)).FileFullPath();
            const QString copy = package.filePath(QStringLiteral("entry-%1.ttf").arg(served));
            // QFile::copy does not overwrite, so a file already under that name has to go first.
            QFile::remove(copy);
            QFile::copy(source, copy);
            co_return IO::WFile(copy);
        };
    }
    // Entries and names are matched by position, so both lists must be in the same order.
    static std::shared_ptr<Resources::ShopCategory> Package(QStringList entries, QStringList names)
    {
        auto category = std::make_shared<Resources::ShopCategory>();
        category->packageName = QStringLiteral("pkg");
        for (const QString& entry : entries)
            category->texts.push_back(Font(entry));
        category->fonts_real_name = std::move(names);
        return category;
    }

    QTemporaryDir package;
    // Counts across all readers of one test, so a second read of the same entry is served a
    // different font file.
    int served = 0;
};

TEST_F(ShopFontsTest, AFontThatFailsIsLeftOutAndTheOthersKeepTheirOwnNames)
{
    auto category = Package({"a.ttf", "b.ttf", "c.ttf"}, {"Alpha", "Beta", "Gamma"});
    const FontCollection fonts = Testing::Settle(ShopFonts::Read(category, Reader({"b.ttf"}))).Value();
    ASSERT_EQ(fonts.FontList.size(), 2u);
    EXPECT_EQ(fonts.FontList[0].first, "Alpha");
    EXPECT_EQ(fonts.FontList[1].first, "Gamma") << "the name at the font's own index";
    const QString temp = QDir(IO::StorageFolders::TemporaryFolder().Path()).absolutePath();
    for (const auto& [family, location] : fonts.FontList) {
        EXPECT_TRUE(location.endsWith(u'#')) << location.toStdString();
        const QFileInfo file(FontCollection::FontFile(location));
        EXPECT_TRUE(file.exists());
        EXPECT_EQ(file.absolutePath(), temp);
    }
    // The copy is named after the package and the entry, "pkg" and "c.ttf", and not after the
    // entry-2.ttf that the reader handed over.
    EXPECT_EQ(QFileInfo(FontCollection::FontFile(fonts.FontList[1].second)).fileName(), "pkg_c.ttf");

    // The list previews the group and sets a font of it by its copy alone.
    FontsListView list;
    list.ChooserChanged(fonts);
    ASSERT_EQ(list.Presenters.size(), 2u);
    // The list keeps the plain file path: the closing "#" of the group's location is gone.
    EXPECT_EQ(list.Presenters[1], FontCollection::Pair("Gamma", FontCollection::FontFile(fonts.FontList[1].second)));
}

TEST_F(ShopFontsTest, ADownloadedNameCannotLeaveTheTemporaryFolderAndACopyIsReplaced)
{
    const QString temp = QDir(IO::StorageFolders::TemporaryFolder().Path()).absolutePath();
    auto category = Package({"../x.ttf"}, {"Climber"});
    const FontCollection first = Testing::Settle(ShopFonts::Read(category, Reader())).Value();
    ASSERT_EQ(first.FontList.size(), 1u);
    const QFileInfo copy(FontCollection::FontFile(first.FontList[0].second));
    // The entry's "../" must not count as a step up: the copy's folder is still the temporary
    // folder itself.
    EXPECT_EQ(copy.absolutePath(), temp);
    EXPECT_FALSE(QFileInfo::exists(QDir(temp).filePath("../x.ttf")));
    // Taken as a number now, because the second read writes to the same path.
    const qint64 firstSize = copy.size();

    // Read again (its entry now another font file): the copy is replaced, not kept.
    const FontCollection again = Testing::Settle(ShopFonts::Read(category, Reader())).Value();
    ASSERT_EQ(again.FontList.size(), 1u);
    EXPECT_EQ(again.FontList[0].second, first.FontList[0].second);
    const QFileInfo replaced(FontCollection::FontFile(again.FontList[0].second));
    // The counter has moved on, so this read was served font_2.ttf instead of font_1.ttf. The
    // check relies on those two files differing in size.
    EXPECT_NE(replaced.size(), firstSize) << "the newer entry's bytes";
}

} // namespace
} // namespace Quorbel::Text
