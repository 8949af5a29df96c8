// The blank canvas page and its custom size popup, driven by clicks and
// typing in the offscreen shell: the presets, their turn, the custom size,
// and what Next leaves in the destination pipe and the drawing's size.
#include "resources/DrawConstants.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "controls/popups/ChoosePicNew.h"
#include "core/tests/support/LocalHttpServer.h"
#include "import/chooser/InstallPhotoChooser.h"
#include "import/draw/CanvasSizeItem.h"
#include "texts/NumberedName.h"
#include "import/draw/CanvasSizeTile.h"
#include "import/draw/CustomSizePopup.h"
#include "import/draw/DrawOnImagePage.h"
#include "platform/ui/PageRegistry.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/PopupFrame.h"
#include "shell/tests/window/ShellTestApp.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"

#include <QAccessible>
#include <QBuffer>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QRegularExpression>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cstdlib>

namespace Quorbel {
namespace {

using Controls::PhotoChooserNew::CustomSizePopup;
using Import::BackgroundItem;
using Import::CanvasSizeItem;
using Import::DrawOnImagePage;
using Resources::DrawConstants;
using Testing::PumpShellUntil;

// The page is told just the name and writes its answer under it, so this object reads what the
// page left. All page tests share it, which is why the fixture clears it before and after each
// one.
const IO::Pipe<IO::WFile> Destination(QStringLiteral("draw page test pipe"));

// A caption as it reads, without the isolate that keeps its order.
QString Shown(const QLabel* label)
{
    return TextDirection::WithoutIsolates(label->text());
}

// Builds the address alone and does not look for the file, so a test can also name a picture that
// is not in the package.
QString Package(const char* file)
{
    return QStringLiteral("ms-appx:///Assets/draw_backgrounds/") + QString::fromLatin1(file);
}

// Two scales come from one size. The preview's longer side becomes 120, up or down; the drawing's
// longer side is cut to 2048 but a smaller size is kept. For 4000 × 3000 that is 120 × 90 and 2048
// × 1536, while 640 × 480 stays as it is.
TEST(CanvasSizeItemTest, PreviewBoxAndDrawingSize)
{
    struct Case {
        double width, height;
        // Means turned by a quarter, not wide: 640 × 480 with this set becomes the upright 480 ×
        // 640.
        bool landscape;
        QSizeF box;
        QSize canvas;
    };
    const Case cases[] = {
        {640, 480, false, {120, 90}, {640, 480}},
        {640, 480, true, {90, 120}, {480, 640}},
        {768, 1024, false, {90, 120}, {768, 1024}},
        {768, 1024, true, {120, 90}, {1024, 768}},
        {2048, 2048, false, {120, 120}, {2048, 2048}},
        {4000, 3000, false, {120, 90}, {2048, 1536}},
        {3000, 4000, false, {90, 120}, {1536, 2048}},
        {4000, 3000, true, {90, 120}, {1536, 2048}},
        // 2048 / 1.5 and 2048 × 0.4 are cut towards zero.
        {3000, 2000, false, {120, 80}, {2048, 1365}},
        {2000, 5000, false, {48, 120}, {819, 2048}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.landscape ? " turned" : ""));
        const CanvasSizeItem item(c.width, c.height, QStringLiteral("r"), c.landscape);
        EXPECT_DOUBLE_EQ(item.RatioWidth, c.box.width());
        EXPECT_DOUBLE_EQ(item.RatioHeight, c.box.height());
        EXPECT_EQ(item.CanvasPixels(), c.canvas);
    }
    CanvasSizeItem custom(768, 1024, QStringLiteral("Custom"), false, true);
    EXPECT_EQ(custom.SizesText, QStringLiteral("768 : 1024"));
    // A new size has to refresh the caption and the preview together, while the "Custom" label
    // stays. 2000 : 500 is 4 to 1, so the preview becomes 120 × 30.
    custom.SetCustomSize(2000, 500);
    EXPECT_EQ(custom.SizesText, QStringLiteral("2000 : 500"));
    EXPECT_EQ(custom.RatioText, QStringLiteral("Custom"));
    EXPECT_DOUBLE_EQ(custom.RatioWidth, 120);
    EXPECT_DOUBLE_EQ(custom.RatioHeight, 30);
}

TEST(CanvasSizeItemTest, TurningSwapsTheTextsAroundTheColon)
{
    // The parts are trimmed and rejoined with one space on each side of the colon, so " 4:3 "
    // comes back as "3 : 4". A text without a colon has nothing to swap and comes back unchanged.
    const std::pair<QString, QString> cases[] = {
        {"16 : 9", "9 : 16"}, {"640 : 480", "480 : 640"}, {"1 : 1", "1 : 1"}, {"Custom", "Custom"}, {" 4:3 ", "3 : 4"}};
    for (const auto& [text, turned] : cases)
        EXPECT_EQ(DrawOnImagePage::ChangeRotationOfText(text), turned) << text.toStdString();
}

TEST(CustomSizePopupTest, SizesFromTenTo2048AreAllowed)
{
    // Both limits are included, and each side is checked by itself. 99999999999 does not fit an
    // int and is refused like an empty box. 3000 × 1000 is refused too, although a CanvasSizeItem
    // of that size would be scaled down: a typed size is not altered silently.
    const std::tuple<QString, QString, bool> cases[] = {
        {"10", "10", true},   {"2048", "2048", true}, {"9", "100", false},          {"100", "9", false},
        {"100", "2049", false}, {"2049", "100", false}, {"", "100", false},         {"100", "", false},
        {"99999999999", "100", false}, {"3000", "1000", false},
    };
    for (const auto& [width, height, allowed] : cases) {
        SCOPED_TRACE((width + " x " + height).toStdString());
        const std::optional<Quorbel::CanvasSize> size = CustomSizePopup::AllowedSize(width, height);
        // Stops here on a mismatch, so the values below are read from a size that is there.
        ASSERT_EQ(size.has_value(), allowed);
        if (size) {
            EXPECT_EQ(size->With, width.toInt());
            EXPECT_EQ(size->Height, height.toInt());
        }
    }
}

// Runs the page inside a launched shell. The app is a member and so exists before SetUp() runs.
// Each test starts with an empty pipe and a canvas size of zero, and later reads those two to
// learn what the page answered.
class DrawOnImagePageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Points the program at the assets of the source tree. It has to be set before a page
        // opens, since the packaged backgrounds are read then.
        qputenv("QUORBEL_ASSETS", QByteArrayLiteral(QUORBEL_SOURCE_ASSETS));
        // Open() navigates by this string, so the name has to be registered before the first
        // navigation.
        Platform::PageRegistry::Register<DrawOnImagePage>(QStringLiteral("DrawOnImagePage"));
        // The size is static and outlives a test. Zero stands for "not set", which the tests of
        // cancelled and failed picks rely on when they check for a width of 0.
        DrawConstants::CanvasSize = QSizeF(0, 0);
        Destination.Clear();
    }
    void TearDown() override
    {
        DrawConstants::CanvasSize = QSizeF(0, 0);
        Destination.Clear();
    }

    // The page in a popup frame over the home page, as the Draw button opens it.
    DrawOnImagePage* Open()
    {
        frame = new PopupFrame;
        frame->ShowOnRoot();
        if (!frame->Navigate(QStringLiteral("DrawOnImagePage"), QVariantMap{{"DesinationPipe", Destination.Name()}}))
            return nullptr;
        auto* page = qobject_cast<DrawOnImagePage*>(frame->Content());
        // The backgrounds may arrive after the navigation is done. Tests address the grid by row
        // and replace its contents straight away, so the page is handed out once they are in.
        if (!page || !PumpShellUntil([page] { return page->BackgroundsLoaded(); }))
            return nullptr;
        return page;
    }

    static void Tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // A tap on a preset tile, then the turn's animation to its end.
    static void TapPreset(DrawOnImagePage* page, int row)
    {
        // Clicks the caption inside the tile and not the list itself, so the tap has to count for
        // the tile wherever it lands. On a preset the first such tap selects and a further one
        // turns.
        Tap(page->Tile(row)->SizeText);
        Testing::PumpShell();
        QTest::qWait(150);
    }
    // Null while no message is up, so tests wait on it both for a message to appear and for it to
    // go. It finds one popup, so a message has to be closed before the next is awaited.
    MessagePopup* Message() const { return app.app->Window()->findChild<MessagePopup*>(); }

    Testing::LaunchedApp app;
    // Turns null by itself when the frame is deleted. That is how the tests notice that the page
    // has closed.
    QPointer<PopupFrame> frame;
};

TEST_F(DrawOnImagePageTest, PresetsSelectThenTurnAndNextOpensABlankCanvasOfTheTurnedSize)
{
    DrawOnImagePage* const page = Open();
    ASSERT_TRUE(page);
    QStringList shown;
    for (int row = 0; row < page->SizeList->count(); ++row)
        shown << Shown(page->Tile(row)->SizeText) + " " + Shown(page->Tile(row)->RatioText);
    // The order matters beyond this test: other tests pick tiles by these rows, with 0 for the
    // custom size, 1 for 640 × 480 and 3 to 6 for 1024 × 768 up to 1920 × 1080.
    EXPECT_EQ(shown, (QStringList{"768 : 1024 Custom size", "640 : 480 4 : 3", "800 : 600 4 : 3", "1024 : 768 4 : 3",
                                  "1024 : 1024 1 : 1", "1600 : 1200 4 : 3", "1920 : 1080 16 : 9"}));
    // The custom tile and the blank background are chosen from the start, so Next without any tap
    // gives a blank 768 × 1024 canvas.
    ASSERT_EQ(page->SelectedCanvas(), page->CanvasItems().front());
    ASSERT_TRUE(page->SelectedBackground());
    EXPECT_TRUE(page->SelectedBackground()->IsBlankBackground);
    EXPECT_GT(page->BackgroundFiles().size(), 2u) << "the packaged backgrounds follow the two fixed tiles";
    // The colour the label paints its text in: the pixel that differs most
    // from the strip's white.
    const auto colour = [page](int row, bool ratio) {
        QLabel* label = ratio ? page->Tile(row)->RatioText : page->Tile(row)->SizeText;
        // A tile outside the visible part of the strip would not be in the grabbed picture, so it
        // is scrolled into view before its place is computed.
        page->SizeList->scrollToItem(page->SizeList->item(row));
        QWidget* strip = page->SizeList->viewport();
        const QImage painted = strip->grab(QRect(label->mapTo(strip, QPoint(0, 0)), label->size())).toImage();
        QColor darkest = Qt::white;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                const QColor c = painted.pixelColor(x, y);
                // Darkness is the sum of the three channels: white is 765, #cccccc 612, #ff3591
                // 453 and #4d4d4f 233. Each text colour is thus darker than the strip, and the
                // blended edge pixels lie in between.
                if (c.red() + c.green() + c.blue() < darkest.red() + darkest.green() + darkest.blue())
                    darkest = c;
            }
        return darkest;
    };
    // Text is antialiased: where no pixel of a thin stroke is wholly covered
    // the darkest one is a shade off the label's colour, by the font.
    const auto near = [](const QColor& seen, const char* expected) {
        // Eight steps per channel are far fewer than what separates the expected colours: the red
        // of #ff3591 is 255, that of #cccccc 204 and that of #4d4d4f 77.
        const QColor want(QString::fromLatin1(expected));
        return std::abs(seen.red() - want.red()) <= 8 && std::abs(seen.green() - want.green()) <= 8
               && std::abs(seen.blue() - want.blue()) <= 8;
    };
    EXPECT_PRED2(near, colour(0, false), "#ff3591");

    // The first tap selects; the colours follow.
    TapPreset(page, 6);
    EXPECT_EQ(page->SelectedCanvas(), page->CanvasItems().back());
    EXPECT_EQ(Shown(page->Tile(6)->SizeText), "1920 : 1080");
    EXPECT_PRED2(near, colour(6, false), "#ff3591");
    EXPECT_PRED2(near, colour(6, true), "#ff3591");
    EXPECT_PRED2(near, colour(0, false), "#4d4d4f");
    EXPECT_PRED2(near, colour(0, true), "#cccccc");

    // The second turns the tile, a third turns it on.
    TapPreset(page, 6);
    EXPECT_EQ(Shown(page->Tile(6)->SizeText), "1080 : 1920");
    EXPECT_EQ(Shown(page->Tile(6)->RatioText), "9 : 16");
    // The preview turns on in the same direction, to 90 and then 180, although the captions merely
    // swap back and forth.
    EXPECT_DOUBLE_EQ(page->Tile(6)->Preview->Angle(), 90);
    TapPreset(page, 6);
    EXPECT_EQ(Shown(page->Tile(6)->RatioText), "16 : 9");
    EXPECT_DOUBLE_EQ(page->Tile(6)->Preview->Angle(), 180);
    TapPreset(page, 6);
    // The fourth tap leaves the tile turned, so the canvas stands upright at 1080 × 1920 while
    // this flag is true.
    EXPECT_TRUE(page->CanvasItems().back()->IsLandscape);

    Tap(page->btnNext);
    ASSERT_TRUE(PumpShellUntil([this] { return !frame; }));
    EXPECT_EQ(DrawConstants::CanvasSize, QSizeF(1080, 1920));
    // An entry has to be in the pipe even though its file is empty. Without one, a blank canvas
    // would look the same as a page that was closed without an answer.
    ASSERT_FALSE(Destination.IsEmpty());
    EXPECT_TRUE(Destination.Read().FilePath().isEmpty()) << "the blank canvas goes as an empty file";
}

TEST_F(DrawOnImagePageTest, TheCustomTileTakesATypedSize)
{
    DrawOnImagePage* const page = Open();
    ASSERT_TRUE(page);
    // The custom tile is already selected when the page opens, so this one tap opens the size
    // popup. It does not turn like a preset.
    TapPreset(page, 0);
    auto* popup = app.app->Window()->findChild<CustomSizePopup*>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->txtWidth->text(), "768");
    EXPECT_EQ(popup->txtHeight->text(), "1024");
    Tap(popup->SwitchSize);
    EXPECT_EQ(popup->txtWidth->text(), "1024");
    EXPECT_EQ(popup->txtHeight->text(), "768");

    // Only digits stay in the boxes.
    popup->txtWidth->clear();
    // Typed key by key, so that the box can drop what it does not take: the letter goes from
    // "12a3", and below the minus sign goes from "-9".
    QTest::keyClicks(popup->txtWidth, "12a3");
    EXPECT_EQ(popup->txtWidth->text(), "123");
    popup->txtHeight->clear();
    QTest::keyClicks(popup->txtHeight, "-9");
    EXPECT_EQ(popup->txtHeight->text(), "9");

    // Refused: the popup stays with its texts and OK works again.
    Tap(popup->btnOk);
    // 123 × 9 fails on its height, which is below the lowest side of ten.
    ASSERT_TRUE(PumpShellUntil([this] { return Message() != nullptr; }));
    EXPECT_EQ(Message()->Text(), AppResources::size_not_allowed());
    Message()->Close();
    ASSERT_TRUE(PumpShellUntil([this] { return Message() == nullptr; }));
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->btnOk->isEnabled());
    // The boxes now hold other numbers, but the tile must keep its old size until one is accepted.
    EXPECT_EQ(Shown(page->Tile(0)->SizeText), "768 : 1024");

    popup->txtWidth->clear();
    QTest::keyClicks(popup->txtWidth, "2000");
    popup->txtHeight->clear();
    QTest::keyClicks(popup->txtHeight, "500");
    // An accepted popup may be deleted or merely hidden. The guarded pointer lets the wait below
    // take either as closed without touching a deleted object.
    const QPointer<CustomSizePopup> watched(popup);
    Tap(popup->btnOk);
    ASSERT_TRUE(PumpShellUntil([&watched] { return !watched || !watched->isVisible(); }));
    EXPECT_EQ(Shown(page->Tile(0)->SizeText), "2000 : 500");
    EXPECT_EQ(Shown(page->Tile(0)->RatioText), AppResources::gen_custom_size());
    EXPECT_EQ(page->Tile(0)->Preview->BoxSize(), QSizeF(120, 30));

    Tap(page->btnNext);
    ASSERT_TRUE(PumpShellUntil([this] { return !frame; }));
    // The typed size reaches the drawing unscaled, since its longer side of 2000 is under 2048.
    EXPECT_EQ(DrawConstants::CanvasSize, QSizeF(2000, 500));
}

TEST_F(DrawOnImagePageTest, EveryTileIsNamedForAScreenReaderAsItShows)
{
    DrawOnImagePage* const page = Open();
    ASSERT_TRUE(page);
    // Reads the name from the list item's own data, which is where a screen reader gets it for a
    // row.
    const auto named = [](QListWidget* list, int row) { return list->item(row)->data(Qt::AccessibleTextRole).toString(); };
    // Each list as a reader meets it: by the heading over it.
    for (QListWidget* const list : {page->SizeList, page->GridView}) {
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(list);
        ASSERT_TRUE(accessible);
        EXPECT_EQ(accessible->text(QAccessible::Name),
                  list == page->SizeList ? AppResources::gen_canvas_size() : AppResources::button_background());
    }
    // The custom tile is announced by its label first, a preset by its size first, and the spoken
    // size has "×" where the caption shows a colon.
    EXPECT_EQ(named(page->SizeList, 0), QStringLiteral("Custom size, 768 × 1024 pixels"));
    EXPECT_EQ(named(page->SizeList, 1), QStringLiteral("640 × 480 pixels, 4 : 3"));
    // A turned tile is said as it shows.
    TapPreset(page, 1);
    // The tile was not selected before, so the first tap selects it and this second one turns it.
    TapPreset(page, 1);
    ASSERT_EQ(Shown(page->Tile(1)->SizeText), QStringLiteral("480 : 640"));
    EXPECT_EQ(named(page->SizeList, 1), QStringLiteral("480 × 640 pixels, 3 : 4"));

    // The packaged backgrounds: each named, by what it is, none alike.
    QStringList names;
    for (int row = 0; row < page->GridView->count(); ++row)
        names << named(page->GridView, row);
    // Two fixed tiles come first; more than two names are needed for the checks below to say
    // anything about the packaged pictures.
    ASSERT_GT(names.size(), 2);
    EXPECT_EQ(names.mid(0, 2), (QStringList{AppResources::gen_draw_on_photo(), AppResources::gen_blank_canvas()}));
    EXPECT_TRUE(names.contains(AppResources::draw_bg_kraft())) << names.join(", ").toStdString();
    EXPECT_FALSE(names.contains(QString()));
    // removeDuplicates() returns how many entries it took out, so 0 means that all names differ.
    // It also changes the list, which is why it comes last.
    EXPECT_EQ(names.removeDuplicates(), 0) << names.join(", ").toStdString();
    // One the program has no words for is numbered among the pictures.
    page->SetBackgroundFiles({BackgroundItem::DrawOnPhoto(), BackgroundItem::Blank(),
                              BackgroundItem::Picture(QStringLiteral("grid"), Package("kraft_thumb.png"),
                                                      Package("paper_grid.jpg"), Package("paper_grid.jpg")),
                              BackgroundItem::Picture(QStringLiteral("Confetti"), Package("kraft_thumb.png"),
                                                      Package("kraft.jpg"), Package("kraft.jpg"))});
    EXPECT_EQ(named(page->GridView, 2), AppResources::draw_bg_grid());
    // Numbered 2 because it is the second picture: the two fixed tiles do not count, but the grid
    // picture, which has a name of its own, does.
    EXPECT_EQ(named(page->GridView, 3), NumberedName(AppResources::draw_on_bg_text(), 2));
}

TEST_F(DrawOnImagePageTest, ARightToLeftWindowShowsEachSizeAndRatioInItsOrder)
{
    DrawOnImagePage* const page = Open();
    ASSERT_TRUE(page);
    // Set on the page alone; the labels inherit it, which the assertion in the loop below
    // confirms.
    page->setLayoutDirection(Qt::RightToLeft);
    // Where the label's own layout draws the number after the colon: right
    // of the first number when the caption reads in its order, left of it
    // when the window's direction turned the two around.
    const auto readsInOrder = [](const QLabel* label) {
        const QString text = label->text();
        QTextLayout layout(text, label->font());
        QTextOption option;
        option.setTextDirection(label->layoutDirection());
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        // Searches for the first digit because invisible direction marks may stand before it. With
        // one such mark in front of "640 : 480" the two numbers start at 1 and 7.
        const qsizetype first = text.indexOf(QRegularExpression(QStringLiteral("\\d")));
        const qsizetype second = text.indexOf(QStringLiteral(": ")) + 2;
        // The left edge of the glyph drawn for the character at index.
        const auto left = [&line](qsizetype index) {
            const QList<QGlyphRun> runs = line.glyphRuns(int(index), 1);
            // A character without a glyph gives -1. The comparison below demands a first position
            // of at least 0, so a missing first number cannot pass as being on the left.
            return runs.isEmpty() || runs.front().positions().isEmpty() ? -1.0 : runs.front().positions().front().x();
        };
        return left(first) >= 0 && left(first) < left(second);
    };
    for (int row = 0; row < page->SizeList->count(); ++row) {
        const Import::CanvasSizeTile* tile = page->Tile(row);
        // Without this the order check could pass simply because the label was still laid out from
        // left to right.
        ASSERT_EQ(tile->SizeText->layoutDirection(), Qt::RightToLeft);
        EXPECT_TRUE(readsInOrder(tile->SizeText)) << Shown(tile->SizeText).toStdString();
        // The custom tile's second caption is words without a colon, so there are no two numbers
        // to compare.
        if (row > 0) {
            EXPECT_TRUE(readsInOrder(tile->RatioText)) << Shown(tile->RatioText).toStdString();
        }
    }
    // Turned, the tile still reads as it is said.
    TapPreset(page, 1);
    TapPreset(page, 1);
    ASSERT_EQ(Shown(page->Tile(1)->SizeText), QStringLiteral("480 : 640"));
    EXPECT_TRUE(readsInOrder(page->Tile(1)->SizeText));
    EXPECT_TRUE(readsInOrder(page->Tile(1)->RatioText));
}

// The picture offered in two resolutions is chosen by the canvas: the larger one is taken once the
// longer side exceeds 1024. So 1024 × 1024 still gets the small file and 1600 × 1200 the large
// one.
TEST_F(DrawOnImagePageTest, APictureBackgroundIsFetchedInTheCanvasSizesResolution)
{
    struct Case {
        int preset;
        const char* expected;
        QSizeF canvas;
    };
    // 1024 is not more than 1024: the 1024 × 768 canvas takes the small picture.
    const Case cases[] = {{3, "paper_grid.jpg", {1024, 768}},
                          {4, "paper_grid.jpg", {1024, 1024}},
                          {5, "kraft.jpg", {1600, 1200}},
                          {6, "kraft.jpg", {1920, 1080}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        // Next closes the page, so each case needs a new one.
        DrawOnImagePage* const page = Open();
        ASSERT_TRUE(page);
        // The small and the large picture are two unrelated files here, so the file name at the
        // end tells which one was taken.
        page->SetBackgroundFiles({BackgroundItem::DrawOnPhoto(), BackgroundItem::Blank(),
                                  BackgroundItem::Picture({}, Package("kraft_thumb.png"), Package("paper_grid.jpg"),
                                                          Package("kraft.jpg"))});
        // Selects the picture in code. The canvas preset is tapped afterwards and must leave this
        // choice alone.
        page->GridView->setCurrentRow(2);
        TapPreset(page, c.preset);
        Tap(page->btnNext);
        ASSERT_TRUE(PumpShellUntil([this] { return !frame; }));
        ASSERT_FALSE(Destination.IsEmpty());
        EXPECT_TRUE(Destination.Read().FilePath().endsWith(QString::fromLatin1(c.expected)));
        EXPECT_EQ(DrawConstants::CanvasSize, c.canvas);
        // Leaves nothing behind, so that the next round's check for an entry speaks for its own
        // Next.
        Destination.Clear();
    }
}

TEST_F(DrawOnImagePageTest, ATapOutsideThePanelClosesWithoutAnAnswerAndOneInsideStays)
{
    DrawOnImagePage* const page = Open();
    ASSERT_TRUE(page);
    EXPECT_LE(page->mainPanel->width(), 480);
    EXPECT_LE(page->mainPanel->height(), 720);
    // A point halfway across and 40 down lies within the panel, where a tap must not count as one
    // on the surroundings.
    QTest::mouseClick(page->mainPanel, Qt::LeftButton, {}, QPoint(page->mainPanel->width() / 2, 40));
    Testing::PumpShell();
    ASSERT_TRUE(frame) << "a tap inside the panel keeps the page";
    // Five pixels up and left of the panel's corner. The two checks that follow make sure the
    // point still lies on the surrounding area; in a window too small for a margin the click would
    // miss it.
    const QPoint outside = page->mainPanel->geometry().topLeft() - QPoint(5, 5);
    ASSERT_GE(outside.x(), 0);
    ASSERT_GE(outside.y(), 0);
    QTest::mouseClick(page->LayoutRoot, Qt::LeftButton, {}, outside);
    ASSERT_TRUE(PumpShellUntil([this] { return !frame; }));
    // An empty pipe is the sign of a cancelled page, in contrast to the blank canvas, which leaves
    // an entry with an empty file.
    EXPECT_TRUE(Destination.IsEmpty());
    EXPECT_EQ(DrawConstants::CanvasSize.width(), 0);
}

TEST_F(DrawOnImagePageTest, TheBackgroundsFillTheirRowsWithNoStripUnderTheLast)
{
    DrawOnImagePage* const page = Open();
    ASSERT_TRUE(page);
    Testing::PumpShell(100);
    QListWidget& grid = *page->GridView;
    ASSERT_GE(grid.count(), 4);
    // The four columns checked below hold for this width, so a narrower panel stops the test here
    // and not with a puzzling layout failure.
    ASSERT_EQ(page->mainPanel->width(), 480) << "the shell's window is wider than the panel";
    // Four to a row at 480, as the tile size is meant; none wrapped early.
    const int top = grid.visualItemRect(grid.item(0)).top();
    // Equal tops mean one visual row. If a tile wrapped early, its top would lie lower than that
    // of the first.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(grid.visualItemRect(grid.item(row)).top(), top) << row;
    // Every tile is shown, and the grid ends below its last row.
    for (int row = 0; row < grid.count(); ++row)
        EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualItemRect(grid.item(row)))) << row;
    const int lastBottom = grid.visualItemRect(grid.item(grid.count() - 1)).bottom();
    // Some spare pixels are allowed, but less than half a row of tiles, so a leftover empty row
    // under the last one would fail.
    EXPECT_LT(grid.viewport()->height() - lastBottom, grid.gridSize().height() / 2);
    // The two tiles that are not backgrounds show a picture, not bare text.
    for (int row = 0; row < 2; ++row)
        EXPECT_FALSE(grid.item(row)->icon().isNull()) << row;
}

TEST_F(DrawOnImagePageTest, DrawOnAPhotoHandsThePipeToThePhotoChooserAndSetsNoSize)
{
    // Has to come before the tap on the photo tile, which relies on the installed chooser to have
    // something to open.
    Controls::InstallPhotoChooser();
    DrawOnImagePage* const page = Open();
    ASSERT_TRUE(page);
    // A leftover entry is put in on purpose: the pipe found empty later then proves that it was
    // cleared on the way to the chooser.
    Destination.Write(IO::WFile());
    QWidget* grid = page->GridView->viewport();
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list widget around it.
    QTest::mouseClick(grid, Qt::LeftButton, {}, page->GridView->visualItemRect(page->GridView->item(0)).center());
    ASSERT_TRUE(PumpShellUntil([this] { return !frame; }));
    auto* chooser = app.app->Window()->findChild<ChoosePicNew*>();
    ASSERT_TRUE(chooser) << "the photo chooser opens on the page's pipe";
    EXPECT_TRUE(Destination.IsEmpty()) << "the chooser starts from an empty pipe";
    EXPECT_EQ(DrawConstants::CanvasSize.width(), 0);
}

TEST_F(DrawOnImagePageTest, ADownloadedBackgroundComesFromTheImageCache)
{
    Testing::LocalHttpServer server;
    // 64 × 48 matches no canvas size, so finding it in the handed-over file shows that this very
    // picture arrived and was not scaled to the canvas.
    QImage paper(64, 48, QImage::Format_RGB32);
    paper.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    paper.save(&buffer, "PNG");
    server.Serve(QStringLiteral("/paper.png"), {.status = 200, .body = png});
    DrawOnImagePage* const page = Open();
    ASSERT_TRUE(page);
    page->SetBackgroundFiles({BackgroundItem::DrawOnPhoto(), BackgroundItem::Blank(),
                              BackgroundItem::Picture({}, {}, server.Url(QStringLiteral("/paper.png")),
                                                      server.Url(QStringLiteral("/paper.png")))});
    page->GridView->setCurrentRow(2);
    Tap(page->btnNext);
    // Allows more time than the other waits, because a real HTTP download has to finish before the
    // page closes.
    ASSERT_TRUE(PumpShellUntil([this] { return !frame; }, 10000));
    ASSERT_FALSE(Destination.IsEmpty());
    EXPECT_EQ(QImage(Destination.Read().FileFullPath()).size(), QSize(64, 48));
    // No preset was tapped, so the size is that of the custom tile selected at the start. The
    // picture's own size has no part in it.
    EXPECT_EQ(DrawConstants::CanvasSize, QSizeF(768, 1024));
}

TEST_F(DrawOnImagePageTest, AFailedFetchTellsTheUserAndSetsNoSize)
{
    Testing::LocalHttpServer server;
    server.Serve(QStringLiteral("/missing.png"), {.status = 404, .body = "no such picture"});
    DrawOnImagePage* const page = Open();
    ASSERT_TRUE(page);
    // A download refused by the server, one from a port nothing listens on,
    // and a packaged picture that is not there.
    const QString missing = server.Url(QStringLiteral("/missing.png"));
    const QString unreachable = QStringLiteral("http://127.0.0.1:9/missing.png");
    page->SetBackgroundFiles({BackgroundItem::DrawOnPhoto(), BackgroundItem::Blank(),
                              BackgroundItem::Picture({}, {}, missing, missing),
                              BackgroundItem::Picture({}, {}, unreachable, unreachable),
                              BackgroundItem::Picture({}, {}, Package("no_such_background.jpg"),
                                                      Package("no_such_background.jpg"))});
    // A background that did not arrive is said, not replaced by a blank canvas the user did not choose.
    const std::pair<int, QString> cases[] = {{2, AppResources::error_message_network()},
                                             {3, AppResources::error_message_network()},
                                             {4, AppResources::error_message_something_wrong()}};
    // One page serves all three rounds, so every failure also has to leave it fit for another try.
    // Both failed downloads, the 404 and the refused connection, are told as network trouble; the
    // absent packaged file gets the general message.
    for (const auto& [row, said] : cases) {
        SCOPED_TRACE(row);
        page->GridView->setCurrentRow(row);
        Tap(page->btnNext);
        ASSERT_TRUE(PumpShellUntil([this] { return Message() != nullptr; }));
        EXPECT_EQ(Message()->Text(), said);
        EXPECT_TRUE(frame) << "the page stays open";
        EXPECT_TRUE(Destination.IsEmpty());
        // The size may be set only once the picture is there. Set earlier, it would survive in the
        // static field although nothing was handed over.
        EXPECT_EQ(DrawConstants::CanvasSize.width(), 0) << "a failed Next must not size the next drawing";
        EXPECT_TRUE(page->btnNext->isEnabled());
        EXPECT_TRUE(page->GridView->isEnabled());
        EXPECT_FALSE(page->LoadControl->IsVisible());
        // The next round waits for a message to appear and would otherwise take this old one for
        // its own.
        Message()->Close();
        ASSERT_TRUE(PumpShellUntil([this] { return Message() == nullptr; }));
    }
}

} // namespace
} // namespace Quorbel
