/*
 * Checks a widget that previews fonts as small images and sets the chosen one on a text item,
 * together with the font groups that feed it. A new list starts with the packaged fonts, and
 * ChooserChanged swaps in another group; a tap or a direct FontList_SelectionChanged call then
 * passes the pair at that row to the item given by SetCurentSprite. A pair is a family and a
 * location, and an empty location stands for a font of the desktop. Real font files are read, so
 * the fixture sets QUORBEL_ASSETS before a test builds its list.
 */
#include "composition/text/FontCollection.h"
#include "composition/text/FontsListView.h"
#include "composition/text/TextSprite.h"

#include "resources/FontManager.h"
#include "core/files/WFile.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/TextBrush.h"
#include "platform/drawing/XUImage.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel::Text {
namespace {

QString PackagedFile(const QString& entry)
{
    return IO::WFile(QString::fromLatin1(FontManager::FolderUri) + FontManager::FileName(entry)).FileFullPath();
}

// The rows of a preview that hold any ink.
std::pair<int, int> InkRows(const QImage& image)
{
    // Both ends stay -1 when no row qualifies, so a blank image gives {-1, -1} and ink in rows 12
    // to 37 gives {12, 37}.
    int first = -1;
    int last = -1;
    // Only an alpha above 60 of 255 counts, which keeps faint smoothed edges from widening the
    // range. One such pixel settles a row, hence the break.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 60) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

class FontsListViewTest : public ::testing::Test {
protected:
    // The variable belongs to the whole process, so it is set for each test and removed again
    // afterwards.
    void SetUp() override { qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS); }
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }

    // A text item with its brush, as the add page makes one.
    std::unique_ptr<TextSprite> Item()
    {
        auto item = std::make_unique<TextSprite>(context);
        item->AddLayerToDrawEngine(engine, context);
        item->SetTexture(std::make_shared<LumetraC::XUImage>());
        item->SetSize();
        auto brush = std::make_shared<LumetraC::TextBrush>();
        item->AddBrushToLayer(brush);
        item->SetText(QStringLiteral("Hello"));
        return item;
    }

    // Members are initialised in declaration order, and the engine's initialiser reads the
    // context, so the context has to come first.
    std::shared_ptr<LumetraC::DrawingContext> context = std::make_shared<LumetraC::DrawingContext>();
    std::shared_ptr<LumetraC::DrawEngine> engine = std::make_shared<LumetraC::DrawEngine>(context);
};

TEST_F(FontsListViewTest, EveryPackagedFontIsPreviewedInTableOrderFittedAndCentred)
{
    FontsListView list;
    // The loop below indexes the panels by the table's positions, so a difference in size must end
    // the test here.
    ASSERT_EQ(list.Panels.size(), FontManager::FontsName.size());
    ASSERT_EQ(list.FontList->count(), 30);
    for (std::size_t i = 0; i < FontManager::FontsName.size(); ++i) {
        SCOPED_TRACE(FontManager::FontsName[i].toStdString());
        const QString& entry = FontManager::FontsName[i];
        EXPECT_EQ(list.Presenters[i], FontCollection::Pair(FontManager::FamilyName(entry), PackagedFile(entry)));
        const QImage& preview = list.Panels[i];
        EXPECT_EQ(preview.size(), QSize(80, 50));
        const auto [top, bottom] = InkRows(preview);
        ASSERT_GE(top, 0) << "the preview shows its text";
        EXPECT_LE(bottom - top + 1, 50);
        // The preview's middle is 25, and the tolerance accepts ink centred from 16 to 34, since
        // letters seldom fill their line evenly. Ink in rows 10 to 35, for example, has its middle
        // at 22.5 and passes.
        EXPECT_NEAR((top + bottom) / 2.0, 25, 9) << "centred in the preview's height";
    }
}

TEST_F(FontsListViewTest, TappingAPreviewSetsItsFontOnTheItemAgainAfterTheSelectionIsCleared)
{
    FontsListView list;
    auto item = Item();
    list.SetCurentSprite(item.get());
    list.resize(600, 100);
    list.show();
    // The rows need a laid-out, visible window before their rectangles can be used as click
    // targets.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QString& fifth = FontManager::FontsName[4];
    // Scrolls first because the row may lie outside the view. The rectangle is in viewport
    // coordinates, so the click goes to the viewport and not to the list itself.
    auto tap = [&list](int row) {
        list.FontList->scrollToItem(list.FontList->item(row));
        const QRect cell = list.FontList->visualItemRect(list.FontList->item(row));
        QTest::mouseClick(list.FontList->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    };
    tap(4);
    ASSERT_NE(item->Brush(), nullptr);
    EXPECT_EQ(item->Brush()->FontFamily(), FontManager::FamilyName(fifth));

    // The item's font changed elsewhere; the same preview applies again once cleared.
    item->SetFont(FontManager::FamilyName(FontManager::FontsName[0]), PackagedFile(FontManager::FontsName[0]));
    // Row 4 was already chosen by the first tap; clearing makes the second tap a fresh selection,
    // which takes the item from the first packaged font back to the fifth.
    list.ClearSelection();
    tap(4);
    EXPECT_EQ(item->Brush()->FontFamily(), FontManager::FamilyName(fifth));
}

TEST_F(FontsListViewTest, FontGroupsGiveTheirPairsAndTheListShowsThem)
{
    // Packaged entries: the family after the first "#", the packaged address with "#".
    const FontCollection local = FontCollection::Local({QStringLiteral("a.ttf#B#C"), QStringLiteral("broken")});
    // Two entries give one pair: "broken" has no "#" and is dropped, while "a.ttf#B#C" gives the
    // file a.ttf and the family B, and the second "#" ends the family.
    ASSERT_EQ(local.FontList.size(), 1u);
    EXPECT_EQ(local.FontList[0], FontCollection::Pair("B", "ms-appx:///Assets/resources/ttf/a.ttf#"));
    EXPECT_TRUE(FontCollection::IsPackaged(local.FontList[0].second));

    const QString family = QFontDatabase::families().value(0);
    ASSERT_FALSE(family.isEmpty()) << "the desktop has fonts";
    const FontCollection system = FontCollection::System({family});
    EXPECT_EQ(system.FontList.at(0), FontCollection::Pair(family, QString()));

    struct Case {
        const char* location;
        QString file;
    };
    // FontFile takes off a closing "#" and returns a path without one unchanged.
    for (const Case& c : {Case{"", QString()}, Case{"/tmp/pkg_x.ttf#", QStringLiteral("/tmp/pkg_x.ttf")},
                          Case{"/tmp/y.ttf", QStringLiteral("/tmp/y.ttf")}})
        EXPECT_EQ(FontCollection::FontFile(QString::fromLatin1(c.location)), c.file) << c.location;

    FontsListView list;
    auto item = Item();
    list.SetCurentSprite(item.get());
    // A font of the desktop is previewed and set by its family alone.
    list.ChooserChanged(system);
    ASSERT_EQ(list.Presenters.size(), 1u);
    EXPECT_EQ(list.Presenters[0], FontCollection::Pair(family, QString()));
    EXPECT_EQ(item->FontCategory, "shop_fonts");
    // The argument is a row of Presenters. The list is not shown here, so the handler is called
    // directly instead of through a tap.
    list.FontList_SelectionChanged(0);
    EXPECT_EQ(item->Brush()->FontFamily(), family);

    // A packaged group shows every packaged font, not only its own pairs.
    list.ChooserChanged(local);
    EXPECT_EQ(list.Presenters.size(), 30u);
    EXPECT_EQ(item->FontCategory, "quorbel_fonts");

    // Rebuilt with no text item, nothing is set on the one it had before.
    list.SetCurentSprite(nullptr);
    // A marker that a rebuild would overwrite with "shop_fonts" if the list still reached the
    // earlier item.
    item->FontCategory = QStringLiteral("kept");
    list.ChooserChanged(system);
    EXPECT_EQ(item->FontCategory, "kept");
}

TEST_F(FontsListViewTest, TheDesktopsFontsLeaveOutThoseTheProgramBrought)
{
    const QStringList all = QFontDatabase::families();
    ASSERT_FALSE(all.isEmpty());
    // Any installed family will do: it is passed as one the program brought, so it has to be
    // missing from the result although the font database lists it.
    const QString own = all.front();
    const FontCollection fonts = Testing::Settle(FontCollection::SystemFonts({own})).Value();
    // Needs a desktop with at least one family besides the excluded one and the packaged ones; an
    // empty result would also let the loop pass without checking anything.
    ASSERT_FALSE(fonts.FontList.empty());
    for (const auto& [family, location] : fonts.FontList) {
        EXPECT_TRUE(location.isEmpty()) << family.toStdString();
        EXPECT_NE(family, own);
        EXPECT_TRUE(all.contains(family));
        for (const QString& entry : FontManager::FontsName)
            EXPECT_NE(family, FontManager::FamilyName(entry)) << "a packaged font is not one of the desktop's";
    }
}

TEST_F(FontsListViewTest, APreviewThatNeverFitsStopsAtTheSmallestSize)
{
    FontsListView list;
    QStringList lines;
    // Thirty lines in a preview 50 high leave less than 2 pixels for each, so shrinking the text
    // cannot make it fit and the search for a size has to end by its own limit.
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("A");
    list.PreviewText = lines.join(u'\n');
    // Rebuilds the panels with the new PreviewText, as the constructor has already drawn the
    // earlier ones. One family keeps it to one panel.
    list.GetSwapChainPanel(FontCollection::System({QFontDatabase::families().value(0)}));
    ASSERT_EQ(list.Panels.size(), 1u);
    EXPECT_EQ(list.Panels[0].size(), QSize(80, 50));
}

} // namespace
} // namespace Quorbel::Text
