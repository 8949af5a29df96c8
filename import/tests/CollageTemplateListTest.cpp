/*
 * Tests the chooser's list of collage templates: loading it from the packaged JSON, painting a
 * preview for each template, following the pictures chosen, and the time a redraw takes. A test
 * first puts the templates in place, then makes a chooser, which loads them, and adds pictures
 * with Choose(). The pictures live in collageSource(); SetImagesForCollageDetails() then paints
 * them into the previews, into the existing images with false and into new ones with true. Several
 * tests tell the two apart by the addresses of the pixels.
 */
#include "resources/Detail.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/recents/ChoosePicFileManager.h"
#include "import/tests/support/PictureFiles.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QImage>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <ctime>

#include <iostream>

namespace Quorbel::Controls {
namespace {

using Testing::PumpUntil;

// qRgb() gives a colour with full alpha. The alpha byte of an RGB32 pixel carries no meaning,
// which is why the checks below set it with 0xFF000000u before they compare.
const QRgb Red = qRgb(220, 20, 20);
const QRgb Blue = qRgb(20, 20, 220);
const QRgb Green = qRgb(20, 180, 20);

// Two categories of square templates: (2 cells, 4 cells) and (3 cells,
// 2 cells).
const char* const Templates = R"([
 {"name": "first", "category": "first", "items": [
   {"name": "halves", "type": 4, "cellCount": 2, "width": 1, "height": 1,
    "paths": ["0,0 0.5,0 0.5,1 0,1", "0.5,0 1,0 1,1 0.5,1"]},
   {"name": "quarters", "type": 4, "cellCount": 4, "width": 1, "height": 1,
    "paths": ["0,0 0.5,0 0.5,0.5 0,0.5", "0.5,0 1,0 1,0.5 0.5,0.5", "0,0.5 0.5,0.5 0.5,1 0,1", "0.5,0.5 1,0.5 1,1 0.5,1"]}]},
 {"name": "second", "category": "second", "items": [
   {"name": "columns", "type": 4, "cellCount": 3, "width": 1, "height": 1,
    "paths": ["0,0 0.3333,0 0.3333,1 0,1", "0.3333,0 0.6667,0 0.6667,1 0.3333,1", "0.6667,0 1,0 1,1 0.6667,1"]},
   {"name": "rows", "type": 4, "cellCount": 2, "width": 1, "height": 1,
    "paths": ["0,0 1,0 1,0.5 0,0.5", "0,0.5 1,0.5 1,1 0,1"]}]}
])";

QImage Solid(QRgb colour, QSize size = {64, 48})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The choosers are locals of the test bodies, so they are gone before the fixture and its
// m_manager are.
class CollageTemplateListTest : public testing::Test {
protected:
    // Undoes what the test of the packaged templates sets. It runs also after a failed ASSERT, so
    // the variable cannot leak into the next test of the process.
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }

    // The templates above as the packaged list.
    static void PackageTemplates()
    {
        // Has to be written before MakeChooser(), which loads the list and expects it not to be
        // empty.
        Testing::WriteFile(Testing::CurrentQuorbelHome() + QStringLiteral("/assets/Assets/jsons/collage_meta.json"),
                           Templates);
    }

    // A collage chooser, shown in a window when asked, its templates loaded.
    std::unique_ptr<ChoosePicControlNew> MakeChooser(bool shown, QSize size = {420, 640})
    {
        auto chooser = std::make_unique<ChoosePicControlNew>(m_manager);
        chooser->Configure(false, true, nullptr, {}, false);
        chooser->resize(size);
        if (shown) {
            chooser->show();
            EXPECT_TRUE(QTest_WaitExposed(*chooser));
        } else {
            // A chooser that is never shown gets no show event, so the loading is started by hand.
            chooser->ChoosePicControl_Loaded();
        }
        // The templates arrive through the event loop and not within the call, so a chooser is
        // handed out after they are there.
        EXPECT_TRUE(PumpUntil([&] { return !chooser->ListCollageDetails().isEmpty(); }));
        return chooser;
    }

    static bool QTest_WaitExposed(QWidget& widget)
    {
        // The native window exists only once the widget has been shown, hence the check for null
        // before it is asked whether it is exposed.
        return PumpUntil([&] { return widget.windowHandle() && widget.windowHandle()->isExposed(); });
    }

    static void Choose(ChoosePicControlNew& chooser, const QList<QImage>& pictures)
    {
        // Adds to the pictures already chosen and does not replace them: red and blue followed by
        // a call with green make three.
        for (const QImage& picture : pictures)
            chooser.collageSource()->Append(CollageImageItem{picture, QString(), IO::WFile(), {}});
        chooser.SetImagesForCollageDetails(false);
    }

    static QStringList Names(const ChoosePicControlNew& chooser)
    {
        QStringList names;
        for (const auto& detail : chooser.ListCollageDetails())
            names << detail->name;
        return names;
    }

    static std::vector<const uchar*> Pixels(const ChoosePicControlNew& chooser)
    {
        std::vector<const uchar*> pixels;
        // Keeps bare addresses on purpose. A copy of the QImage would share its pixels, and the
        // next painting into the preview would then detach to a new buffer and look like a new
        // image. constBits() does not detach either.
        for (const auto& detail : chooser.ListCollageDetails())
            pixels.push_back(detail->CollageImage().constBits());
        return pixels;
    }

    InAppManagers::ChoosePicFileManager m_manager;
};

TEST_F(CollageTemplateListTest, TemplatesLoadOnceOrderedByCellCountAndSetTheLargest)
{
    PackageTemplates();
    const auto chooser = MakeChooser(false);
    // A name is the index of the category and of the item in it; the names in the JSON do not
    // appear. The cell counts in this order are 2, 2, 3, 4, and the two templates of 2 cells keep
    // their order in the file.
    EXPECT_EQ(Names(*chooser), (QStringList{"0-0", "1-1", "1-0", "0-1"}));
    EXPECT_EQ(chooser->maxCellCount, 4);
    const auto first = chooser->ListCollageDetails().front();
    chooser->ChoosePicControl_Loaded();
    // The condition is never met, so this just runs the event loop for 50 ms, time enough for a
    // second loading to show. The same first object proves that there was none.
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(chooser->ListCollageDetails().front(), first);
}

TEST_F(CollageTemplateListTest, TemplatesThatDoNotLoadLeaveTheListEmptyAndTakeNoPicture)
{
    // JSON that breaks off, so that the parsing fails and not the reading of the file.
    Testing::WriteFile(Testing::CurrentQuorbelHome() + QStringLiteral("/assets/Assets/jsons/collage_meta.json"), "[{");
    ChoosePicControlNew chooser(m_manager);
    chooser.Configure(false, true, nullptr, {}, false);
    chooser.ChoosePicControl_Loaded();
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(chooser.ListCollageDetails().isEmpty());
    // The largest cell count stays 0 when no template was loaded, which leaves no room for a
    // picture.
    EXPECT_EQ(chooser.maxCellCount, 0);
}

TEST_F(CollageTemplateListTest, HintUntilAPictureIsChosenThenTheTemplateList)
{
    PackageTemplates();
    const auto chooser = MakeChooser(false);
    // isHidden() and not isVisible(): this chooser is never shown, and a child of a hidden widget
    // is not visible whatever its own state is.
    EXPECT_FALSE(chooser->collagesTextGrid->isHidden());
    EXPECT_TRUE(chooser->collagesGrid->isHidden());
    Choose(*chooser, {Solid(Red)});
    EXPECT_TRUE(chooser->collagesTextGrid->isHidden());
    EXPECT_FALSE(chooser->collagesGrid->isHidden());
    chooser->collageSource()->RemoveAt(0);
    // Taking a picture out of the source here is followed by an explicit call, which updates the
    // previews and which of the two grids shows.
    chooser->SetImagesForCollageDetails(false);
    EXPECT_FALSE(chooser->collagesTextGrid->isHidden());
    EXPECT_TRUE(chooser->collagesGrid->isHidden());

    // Outside collage mode neither shows.
    ChoosePicControlNew single(m_manager);
    single.Configure(false, false, nullptr, {}, false);
    single.collageSource()->Append(CollageImageItem{Solid(Red), QString(), IO::WFile(), {}});
    single.SetImagesForCollageDetails(false);
    EXPECT_TRUE(single.collagesTextGrid->isHidden());
    EXPECT_TRUE(single.collagesGrid->isHidden());
}

TEST_F(CollageTemplateListTest, EveryPreviewShowsThePicturesInCellOrderRedrawnWhereItIs)
{
    PackageTemplates();
    const auto chooser = MakeChooser(true);
    Choose(*chooser, {Solid(Red), Solid(Blue)});
    // "0-0", the halves: red on the left, blue on the right, 190 units wide.
    const QImage& halves = chooser->ListCollageDetails().at(0)->CollageImage();
    // 190 units at 1.5 pixels a unit make 285. Column 70 then lies near the middle of the left
    // half, 214 near the middle of the right one.
    ASSERT_EQ(halves.size(), QSize(285, 285));
    EXPECT_EQ(halves.pixel(70, 142) | 0xFF000000u, Red);
    EXPECT_EQ(halves.pixel(214, 142) | 0xFF000000u, Blue);
    // "1-0", three columns: the pictures repeat.
    EXPECT_EQ(chooser->ListCollageDetails().at(2)->CollageImage().pixel(240, 142) | 0xFF000000u, Red);

    // The list has painted them and keeps no copy: a redraw keeps every
    // preview's pixels, a refresh draws new images.
    chooser->grab();
    const std::vector<const uchar*> before = Pixels(*chooser);
    Choose(*chooser, {Solid(Green)});
    EXPECT_EQ(Pixels(*chooser), before);
    // Green is the third picture now, so the third cell no longer repeats the first. The cell
    // begins near pixel 190, two thirds of 285.
    EXPECT_EQ(chooser->ListCollageDetails().at(2)->CollageImage().pixel(240, 142) | 0xFF000000u, Green);
    chooser->SetImagesForCollageDetails(true);
    const std::vector<const uchar*> after = Pixels(*chooser);
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_NE(after[i], before[i]) << i;
}

TEST_F(CollageTemplateListTest, TheStripShowsTheChosenPicturesAndATapRemovesOneRedrawingThePreviews)
{
    PackageTemplates();
    const auto chooser = MakeChooser(true);
    Choose(*chooser, {Solid(Red), Solid(Blue), Solid(Green)});
    QListWidget* strip = chooser->collageSourceView;
    ASSERT_EQ(strip->count(), 3);
    ASSERT_TRUE(strip->isVisible());
    const auto shown = [strip](int row) {
        // Reads the picture back from the item's icon, at its middle, so the check covers what the
        // strip shows and not just what the source holds.
        const QImage icon = strip->item(row)->icon().pixmap(strip->iconSize()).toImage();
        return icon.pixel(icon.width() / 2, icon.height() / 2) | 0xFF000000u;
    };
    EXPECT_EQ(shown(1), Blue);

    // Item views take the mouse on their viewport, and visualItemRect() gives the rectangle in the
    // viewport's coordinates.
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualItemRect(strip->item(1)).center());
    // Blue is gone; red and green keep their order, in the strip too.
    ASSERT_EQ(chooser->collageSource()->Count(), 2);
    EXPECT_EQ(chooser->collageSource()->Items().at(1).Canvas.pixel(0, 0) | 0xFF000000u, Green);
    ASSERT_EQ(strip->count(), 2);
    EXPECT_EQ(shown(0), Red);
    EXPECT_EQ(shown(1), Green);
    // "0-0", the halves, now shows red and green.
    const QImage& halves = chooser->ListCollageDetails().at(0)->CollageImage();
    // Two cells take the first two pictures of the source, so green moves up into the right half
    // when blue is removed.
    EXPECT_EQ(halves.pixel(70, 142) | 0xFF000000u, Red);
    EXPECT_EQ(halves.pixel(214, 142) | 0xFF000000u, Green);

    // The last one gone, the hint is back.
    for (int left = 2; left > 0; --left)
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualItemRect(strip->item(0)).center());
    EXPECT_EQ(chooser->collageSource()->Count(), 0);
    EXPECT_EQ(strip->count(), 0);
    EXPECT_TRUE(chooser->collagesTextGrid->isVisible());
}

TEST_F(CollageTemplateListTest, TheFirstTemplateWithACellForEveryPictureLeadsTheList)
{
    PackageTemplates();
    // Left to right the list leads at its left edge, right to left at its
    // right one.
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        // Room for about one preview and a half.
        const auto chooser = MakeChooser(true, {300, 640});
        chooser->setLayoutDirection(direction);
        QListView* const list = chooser->collageListView;
        const auto model = list->model();
        // How far the item lies from the leading edge, inward; negative
        // where it lies before it, out of sight.
        const auto fromLead = [list, direction](int row) {
            // QRect::right() is left + width - 1, so an item flush with the right edge of a
            // viewport 300 wide has right() 299, and 300 - 1 - 299 gives 0 as on the other side.
            const QRect shown = list->visualRect(list->model()->index(row, 0));
            return direction == Qt::LeftToRight ? shown.left() : list->viewport()->width() - 1 - shown.right();
        };
        const auto beforeLead = [list, direction](int row) {
            const QRect shown = list->visualRect(list->model()->index(row, 0));
            return direction == Qt::LeftToRight ? shown.right() < 0 : shown.left() >= list->viewport()->width();
        };
        Choose(*chooser, {Solid(Red), Solid(Blue), Solid(Green)});
        // The list scrolls after the call, so the event loop runs before positions are read.
        PumpUntil([] { return false; }, std::chrono::milliseconds(50));
        // 2, 2, 3, 4 cells: the third leads; the two before cannot be chosen.
        EXPECT_LE(std::abs(fromLead(2)), 2);
        EXPECT_TRUE(beforeLead(1));
        // Row 1 has two cells for three pictures, so it is disabled as well as scrolled away; row
        // 2 has exactly three.
        EXPECT_FALSE(model->flags(model->index(1, 0)) & Qt::ItemIsEnabled);
        EXPECT_TRUE(model->flags(model->index(2, 0)) & Qt::ItemIsEnabled);
        // Down to one picture: the first leads again, all can be chosen.
        chooser->collageSource()->RemoveAt(2);
        // The higher index was removed first, so this one still means the second picture.
        chooser->collageSource()->RemoveAt(1);
        chooser->SetImagesForCollageDetails(false);
        PumpUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_LE(std::abs(fromLead(0)), 2);
        EXPECT_TRUE(model->flags(model->index(1, 0)) & Qt::ItemIsEnabled);
    }
}

TEST_F(CollageTemplateListTest, WindowShownAgainRedrawsThePreviewsIntoNewImagesUntilUnloaded)
{
    PackageTemplates();
    const auto chooser = MakeChooser(true);
    Choose(*chooser, {Solid(Red), Solid(Blue)});
    const std::vector<const uchar*> before = Pixels(*chooser);
    chooser->showMinimized();
    PumpUntil([&] { return chooser->windowHandle()->visibility() == QWindow::Minimized; });
    // Minimising alone must leave the previews as they are; the new images come when the window is
    // shown again.
    EXPECT_EQ(Pixels(*chooser), before);
    chooser->showNormal();
    // Vectors compare element by element, so the wait ends with the first preview that has a new
    // address.
    ASSERT_TRUE(PumpUntil([&] { return Pixels(*chooser) != before; }));
    for (const auto& detail : chooser->ListCollageDetails())
        EXPECT_FALSE(detail->CollageImage().isNull());

    // Once unloaded, the chooser no longer follows the window.
    QWidget host;
    host.resize(420, 640);
    host.show();
    // A new parent hides a widget, so the chooser has to be shown again. It is now a child of
    // host, whose window can be minimised while the chooser itself is hidden.
    chooser->setParent(&host);
    chooser->show();
    PumpUntil([&] { return chooser->isVisible(); });
    chooser->hide();
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    // Taken after the hiding, since showing the chooser in its new window may have redrawn the
    // previews.
    const std::vector<const uchar*> hidden = Pixels(*chooser);
    host.showMinimized();
    PumpUntil([&] { return host.windowHandle()->visibility() == QWindow::Minimized; });
    host.showNormal();
    // Nothing is expected to happen, so the test waits a fixed time in which a redraw would have
    // come.
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(Pixels(*chooser), hidden);
    // host is declared after chooser and so destroyed first, and a QWidget deletes its children.
    // Without this the unique_ptr would delete the chooser a second time.
    chooser->setParent(nullptr);
}

// The whole list of packaged templates redrawn for collages of 1, 4 and 9
// pictures of the size the chooser keeps them at.
TEST_F(CollageTemplateListTest, RedrawingThePackagedTemplatesIsQuick)
{
    // Must be set before the chooser is made, as the templates are loaded there; TearDown() takes
    // it away.
    qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    const auto chooser = MakeChooser(true, {900, 700});
    ASSERT_EQ(chooser->maxCellCount, 9);
    // Half of a 4000 x 3000 largest size.
    const QImage photo = QImage::fromData(Testing::TestDataBytes("rocket.jpg"))
                             .scaled(QSize(2000, 1500), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(photo.isNull());
    for (const int count : {1, 4, 9}) {
        // Tops the collage up rather than starting again: the rounds add 1, 3 and 5 pictures. The
        // copies share one pixel buffer.
        while (chooser->collageSource()->Count() < count)
            chooser->collageSource()->Append(CollageImageItem{photo, QString(), IO::WFile(), {}});
        // Fresh images are drawn once outside the measured time, so the runs below time the redraw
        // into images that already exist.
        chooser->SetImagesForCollageDetails(true);
        // The drawing's own processor time: on a loaded machine the wall
        // clock also counts the time other programs had the processor.
        const auto threadMs = [] {
            timespec now{};
            // This clock counts the calling thread only, so work done on another thread would not
            // be in the figure.
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
        };
        const double start = threadMs();
        constexpr int Runs = 5;
        for (int run = 0; run < Runs; ++run)
            chooser->SetImagesForCollageDetails(false);
        // The mean of five runs, in milliseconds, which evens out a single slow one.
        const double each = (threadMs() - start) / Runs;
        std::cout << "[ figures  ] " << chooser->ListCollageDetails().size() << " previews with " << count
                  << " pictures of " << photo.width() << " x " << photo.height() << ": " << each << " ms\n";
        // A generous ceiling: a frame or two, not a freeze.
        EXPECT_LT(each, 250.0) << count;
    }
    // Off unless the variable names a file; the chooser's picture is then saved there for a look
    // by eye.
    if (const QString shot = qEnvironmentVariable("QUORBEL_CHOOSER_SCREENSHOT"); !shot.isEmpty()) {
        chooser->collageSource()->Clear();
        QImage negative = photo;
        // QImage shares its pixels until one copy is changed: invertPixels() detaches, and photo
        // stays as it was.
        negative.invertPixels();
        // Choose() adds to the source, hence the Clear() above: the picture shows these three and
        // not the nine before them.
        Choose(*chooser, {photo, photo.mirrored(true, false), negative});
        chooser->grab().save(shot);
    }
}

} // namespace
} // namespace Quorbel::Controls
