/*
 * Takes the collage editor through whole user journeys inside a launched shell: pictures are
 * picked in the chooser, the chosen layout is opened, edited by clicks, and written out as a file.
 * Data travels through named pipes: the chooser answers into one, OpenEditor passes the choice on
 * through a second, and the finished collage arrives in "CollageResult". Loading and saving run
 * asynchronously, so the tests pump the event loop until a condition holds before they check
 * anything that depends on it. The hooks and pipes outlive a test, so TearDown resets them.
 */
#include "composition/collage/CollageEditor.h"
#include "composition/collage/CollageShapeItem.h"
#include "composition/collage/MyGrid.h"

#include "resources/Detail.h"
#include "resources/DetailArgs.h"
#include "core/files/TempStream.h"
#include "controls/panels/IPatternSource.h"
#include "controls/panels/PatternControl.h"
#include "controls/sliders/SliderControl.h"
#include "editor/tests/support/PictureFiles.h"
#include "editor/tests/support/SideBanners.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/recents/ChoosePicFileManager.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/window/AppModel.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/pages/CorePage.h"
#include "shell/tests/window/ShellTestApp.h"
#include "tests/support/NoIconTheme.h"
#include "tests/support/TextContrast.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel::Editor::Collage {
namespace {

using Quorbel::Testing::PumpShellUntil;

// One packaged pattern, whose file is the given picture; "unreadable" names a
// file that is no picture.
class OnePattern final : public Controls::IPatternSource {
public:
    // The path is stored unchecked and handed out as it is, which lets a test supply a file that
    // cannot be decoded.
    explicit OnePattern(QString file) : m_file(std::move(file)) {}
    QCoro::Task<QList<std::shared_ptr<Resources::Category>>> GetEditionCategoriesAsync() override
    {
        auto category = std::make_shared<Resources::Category>();
        // A single blank detail is enough to give the pattern panel one tile to click.
        category->items = {std::make_shared<Resources::Detail>()};
        co_return QList<std::shared_ptr<Resources::Category>>{category};
    }
    QCoro::Task<QList<std::shared_ptr<Resources::ShopCategory>>> GetUserShopBackgroundsAsync(CancellationToken) override
    {
        // No shop categories, so the packaged pattern is the sole entry.
        co_return {};
    }
    QCoro::Task<std::optional<QString>> getDetailIconAsync(std::shared_ptr<Resources::ShopCategory>,
                                                           std::shared_ptr<Resources::Detail>) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> getSvgStreamAsync(std::shared_ptr<Resources::ShopCategory>,
                                                          std::shared_ptr<Resources::Detail>, CancellationToken) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> DownloadDetailAsync(std::shared_ptr<Resources::Detail>, CancellationToken) override
    {
        // The requested detail is ignored: the answer is the file given to the constructor.
        co_return std::optional<QString>(m_file);
    }

private:
    QString m_file;
};

QByteArray Digest(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened is reported as a failure, but the function still returns a
    // digest, because ASSERT macros cannot be used where a value is returned.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The page the collage editor goes back to.
class StartPage final : public CorePage {
public:
    explicit StartPage(QWidget* parent = nullptr) : CorePage(parent) {}
};

// Starts each test on a plain start page, gathers error messages instead of showing them, and
// provides the steps for choosing a layout and opening the editor.
class CollageEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The packaged collage templates, straight from the source tree.
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        // Navigate finds pages by these names, so both must be registered before the first
        // navigation.
        Platform::PageRegistry::Register<StartPage>("CollageStart");
        Platform::PageRegistry::Register<CollageEditor>("CollageEditor");
        // The messages are collected so that a test can wait for one or require that none came.
        // The hook captures this fixture and is cleared in TearDown.
        ToolPageMessage::ShowError = [this](QString message) { errors.push_back(message); };
        // Gives the editor a page beneath it to go back to.
        Frame().Navigate(QStringLiteral("CollageStart"), {});
    }
    void TearDown() override
    {
        ToolPageMessage::ShowError = nullptr;
        IO::TempStream::TempFileNameGenerator = nullptr;
        Controls::ChoosePicControlNew::PickFiles = nullptr;
        // Tests wait for a pipe to become non-empty, so a value left behind by one test would end
        // the wait of the next at once.
        for (const QString& name : {QStringLiteral("CollageCategoryPipe"), QStringLiteral("CollageResult"),
                                   QStringLiteral("ImageSourcesPipe")})
            IO::Pipe<>(name).Clear();
    }
    Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }

    // Picks the files in collage mode and taps the first template of
    // cells cells; what the chooser handed over.
    Resources::DetailArgsPtr ChooseInCollageMode(const QStringList& files, int cells)
    {
        // Declared before the chooser, which is built on it, so that it is destroyed later.
        InAppManagers::ChoosePicFileManager recents;
        const IO::Pipe<Resources::DetailArgsPtr> pipe(QStringLiteral("CollageCategoryPipe"));
        Controls::ChoosePicControlNew chooser(recents);
        int closings = 0;
        IPhotoChooser::Host host;
        host.CloseChoosePic = [&closings] { ++closings; };
        chooser.Configure(false, true, nullptr, host, false);
        chooser.SetCollagePipe(pipe);
        chooser.resize(800, 600);
        chooser.show();
        // The load handler is called by hand; the layouts arrive afterwards, hence the wait that
        // follows.
        chooser.ChoosePicControl_Loaded();
        EXPECT_TRUE(PumpShellUntil([&] { return !chooser.ListCollageDetails().isEmpty(); }, 5000));
        // Replaces the file dialog and returns the given list at once. The list is captured by
        // value, so the hook does not depend on the caller's variable.
        Controls::ChoosePicControlNew::PickFiles = [files](QWidget*, bool, const QStringList&) { return files; };
        auto picking = chooser.Gallery_Click();
        // Picking counts as finished when the chooser's list holds as many entries as there were
        // files.
        EXPECT_TRUE(PumpShellUntil([&] { return chooser.collageSource()->Count() == files.size(); }, 10000));
        const auto& details = chooser.ListCollageDetails();
        const auto fits = std::find_if(details.begin(), details.end(), [cells](const auto& d) { return d->cellCount == cells; });
        // A missing layout is recorded as a failure and execution goes on, since the function
        // returns a value and so cannot use ASSERT.
        EXPECT_NE(fits, details.end());
        const int row = int(fits - details.begin());
        QListView* list = chooser.collageListView;
        // The click goes to a position inside the viewport, so the row has to be scrolled into
        // sight before its rectangle is taken.
        list->scrollTo(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
        // One tap on a layout closes the chooser exactly once.
        EXPECT_EQ(closings, 1);
        // One answer; what the chooser holds goes on changing, the answer does not.
        const Resources::DetailArgsPtr args = pipe.IsEmpty() ? nullptr : pipe.Read();
        EXPECT_TRUE(pipe.IsEmpty());
        // Emptying the chooser's list after the answer was read shows that the answer keeps its
        // own photos; the callers go on to use them.
        chooser.collageSource()->Clear();
        return args;
    }
    // Opens the editor as the home page does with a collage choice.
    CollageEditor* OpenEditor(const Resources::DetailArgsPtr& args)
    {
        // The page gets the name of this pipe in its navigation arguments and fetches the choice
        // from it. It is cleared first, so that it holds just the new choice.
        const IO::Pipe<Resources::DetailArgsPtr> choice(QStringLiteral("CollageEditor CollageCategoryArgs"));
        choice.Clear();
        choice.Write(args);
        // A choice without a type opens as a grid; one with a type, such as "IMG", opens as a
        // frame.
        Frame().Navigate(QStringLiteral("CollageEditor"), QVariantMap{{"CollageCategoryArgs", choice.Name()},
                                                                      {"DestinationPipe", "CollageResult"},
                                                                      {"IsGrid", args->Type.isNull()}});
        auto* page = qobject_cast<CollageEditor*>(Frame().Content());
        // Null comes back when the frame shows some other page. The callers stop on that with
        // ASSERT_NE.
        EXPECT_NE(page, nullptr);
        return page;
    }

    // Taps a row of one of the page's strip lists as the user does.
    static void TapRow(QListWidget* list, int row)
    {
        // Without scrolling, a row outside the visible part of the strip would have its centre
        // outside the viewport and the click would miss it.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // A layout of one square cell, with the photo in it.
    static Resources::DetailArgsPtr OneCell(const IO::WFile& photo)
    {
        // Type is left unset, which makes OpenEditor open it as a grid.
        auto args = std::make_shared<Resources::DetailArgs>();
        args->Item = std::make_shared<Resources::Detail>();
        args->Item->width = 1;
        args->Item->height = 1;
        args->Item->paths = {"0,0 0,1 1,1 1,0"};
        args->CollageImageSource = QList<Resources::CollageImageItem>{{QImage(), QStringLiteral("x"), photo, QString()}};
        return args;
    }
    // The layout lists are filled some time after the page opens, so tests poll this before they
    // read a row.
    static bool ListsLoaded(const CollageEditor& page) { return page.collagecategoryView->count() > 0; }

    // Constructed before errors and destroyed after it.
    Quorbel::Testing::LaunchedApp app;
    std::vector<QString> errors;
};

TEST_F(CollageEditorTest, FourPicturesInAFourCellLayoutGoThroughEditingToAFullSizeCollage)
{
    QStringList files;
    std::vector<QByteArray> digests;
    for (int i = 0; i < 4; ++i) {
        const IO::WFile file = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(64, 48, i * 60),
                                                             QStringLiteral("pick%1.png").arg(i));
        files << file.FileFullPath();
        // Taken before the editor sees the files, for the comparison at the end of the test.
        digests.push_back(Digest(file.FileFullPath()));
    }
    const Resources::DetailArgsPtr args = ChooseInCollageMode(files, 4);
    ASSERT_TRUE(args && args->Item && args->CollageImageSource);
    ASSERT_EQ(args->CollageImageSource->size(), 4);
    // In the order picked: each test picture has a blue of its own.
    for (int i = 0; i < 4; ++i) {
        const QImage& canvas = args->CollageImageSource->at(i).Canvas;
        ASSERT_FALSE(canvas.isNull()) << i;
        const int blue = Quorbel::Testing::Picture(64, 48, i * 60).pixelColor(0, 0).blue();
        // The middle of the thumbnail is compared, with a tolerance of 3 for small colour shifts.
        EXPECT_NEAR(canvas.pixelColor(canvas.width() / 2, canvas.height() / 2).blue(), blue, 3) << i;
    }

    CollageEditor* page = OpenEditor(args);
    ASSERT_NE(page, nullptr);
    const QList<CollageShapeItem*> cells = page->myGrid->Cells();
    ASSERT_EQ(cells.size(), 4);
    ASSERT_TRUE(PumpShellUntil([&] { return std::all_of(cells.begin(), cells.end(), [](auto* c) { return c->HasPicture(); }); }, 5000));
    // A newly opened grid starts with a spacing of 12 on the slider, which counts in percent.
    EXPECT_DOUBLE_EQ(page->BorderSlider->PropsSlider->Value(), 12);

    page->BorderSlider->PropsSlider->SetValue(50);
    page->RadiusSlider->PropsSlider->SetValue(30);
    // The sliders run in percent while the grid and the cells take shares: 50 becomes 0.5 and 30
    // becomes 0.3.
    EXPECT_DOUBLE_EQ(page->myGrid->Distance(), 0.5);
    EXPECT_DOUBLE_EQ(cells[0]->Radius(), 0.3);
    // Swap and shuffle move photos between cells before saving, so the output is checked after the
    // cells have been rearranged.
    MyGrid::Swap(cells[0], cells[3]);
    page->collage_shuffle->click();
    page->ChangeColor(Qt::red);
    page->collage_done->click();
    ASSERT_TRUE(PumpShellUntil([] { return !IO::Pipe<IO::WFile>(QStringLiteral("CollageResult")).IsEmpty(); }, 10000));

    const IO::WFile result = IO::Pipe<IO::WFile>(QStringLiteral("CollageResult")).Read();
    const QImage output(result.FileFullPath());
    // The size follows from the 1:1 aspect alone: four pictures of 64 × 48 still give 2048 × 2048.
    EXPECT_EQ(output.size(), QuorbelConst::ImageMaxSize(1.0, false));
    EXPECT_EQ(output.size(), QSize(2048, 2048));
    // The border shows the background; the cells their photos.
    EXPECT_EQ(output.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_NE(output.pixelColor(512, 512), QColor(Qt::red));
    QString origins;
    for (const Resources::CollageImageItem& item : *args->CollageImageSource)
        origins += item.OriginSource;
    // The origins are expected joined without a separator, in the order of the list that was
    // handed to the editor.
    EXPECT_EQ(EditorComponent::ImageSourcesPipe().Read(), origins);
    // Editing and saving must leave the picked files byte for byte as they were.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Digest(files[i]), digests[size_t(i)]) << i;
    EXPECT_TRUE(errors.empty());
}

TEST_F(CollageEditorTest, EveryCommandDrawsItsIconWithoutAnIconThemeAndEveryTextReads)
{
    // In force until the end of the test and created before the page, so that the buttons are
    // built without a theme to fall back on.
    const Quorbel::Testing::NoIconTheme noTheme;
    const IO::WFile only = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(40, 40), "icons.png");
    const Resources::DetailArgsPtr args = OneCell(only);
    CollageEditor* page = OpenEditor(args);
    ASSERT_NE(page, nullptr);
    page->window()->resize(1280, 800);
    // value(0) gives null for an empty list, so the condition can be polled before the cell
    // exists; the index after it is reached only when there is one.
    ASSERT_TRUE(PumpShellUntil([&] { return page->myGrid->Cells().value(0) && page->myGrid->Cells()[0]->HasPicture(); },
                               5000));
    for (const QPushButton* button : {page->collage_close, page->collage_shuffle, page->collage_done, page->border1,
                                      page->border, page->ColorRadioButton, page->pattern, page->collage_rotate,
                                      page->collage_mirror, page->collage_delete}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(Quorbel::Testing::IconDraws(button->icon()));
        // A tooltip may add to the button's text but has to begin with it.
        EXPECT_TRUE(button->toolTip().startsWith(button->text()));
    }
    // The page carries a graphics effect for a while after opening. Measuring contrast while it is
    // active would judge altered colours, so the test waits for its removal.
    ASSERT_TRUE(PumpShellUntil([page] { return !page->graphicsEffect(); }));
    // Compared with an empty list rather than counted, so that a failure prints the texts
    // concerned.
    EXPECT_EQ(Quorbel::Testing::UnreadableTexts(*page), std::vector<std::string>());
}

TEST_F(CollageEditorTest, AFrameCollageOffersNoSwitchOfTheSettingsPanelsItDoesNotShow)
{
    auto args = std::make_shared<Resources::DetailArgs>();
    // A type that is set makes OpenEditor pass IsGrid as false, which leads to the frame variant
    // of the page.
    args->Type = QStringLiteral("IMG");
    args->Item = std::make_shared<Resources::Detail>();
    args->Item->images = {Resources::ImageContainer{Resources::ImageInfo{100, 100, 200, 100, 0}}};
    CollageEditor* page = OpenEditor(args);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsGrid);
    EXPECT_FALSE(page->settingsGrid->isVisible());
    for (const QPushButton* button : {page->border1, page->border, page->ColorRadioButton, page->pattern}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_FALSE(button->isVisible());
    }
    // The commands that act on a single cell apply to frames as well and stay visible.
    for (const QPushButton* button : {page->collage_rotate, page->collage_mirror, page->collage_delete})
        EXPECT_TRUE(button->isVisible());
}

TEST_F(CollageEditorTest, TheSideBannersShowOnlyInWindowsWiderThan1344)
{
    const IO::WFile only = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(40, 40), "banners.png");
    const Resources::DetailArgsPtr args = OneCell(only);
    CollageEditor* page = OpenEditor(args);
    ASSERT_NE(page, nullptr);
    // The shared helper does the checking; this test just supplies an open editor page.
    Quorbel::Testing::ExpectSideBannersFollowTheWindow(*page);
}

TEST_F(CollageEditorTest, APatternPickedInItsPanelLiesBehindTheCellsAndTheLastBackgroundChoiceWins)
{
    QImage green(30, 30, QImage::Format_ARGB32);
    green.fill(Qt::green);
    const IO::WFile patternFile = Quorbel::Testing::WritePicture(green, "pattern.png");
    const IO::WFile notAPicture = Quorbel::Testing::WritePicture(green, "broken.png");
    {
        // The file was first written as a proper picture and is now overwritten with text. It
        // keeps its name and its .png ending, so the failure comes from decoding and not from a
        // missing file.
        QFile broken(notAPicture.FileFullPath());
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("no picture");
    }
    // Per case: the file the pattern source delivers, the background expected at the edge
    // afterwards, and whether an error message is expected.
    const struct {
        const char* pattern;
        QString file;
        QColor edge;
        bool said;
    } cases[] = {
        {"a picture", patternFile.FileFullPath(), Qt::green, false},
        // The background the user had stays, and the pattern is said to be unreadable.
        {"no picture", notAPicture.FileFullPath(), Qt::blue, true},
    };
    const IO::WFile only = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(40, 40), "patterned.png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The source has to be set before the page opens. It is taken away again right after, and
        // the tiles still appear, so the page relies on it being current only while opening.
        Controls::IPatternSource::SetCurrent(std::make_shared<OnePattern>(c.file));
        CollageEditor* page = OpenEditor(OneCell(only));
        Controls::IPatternSource::SetCurrent(nullptr);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->backList, nullptr);
        page->window()->resize(1280, 800);
        // Discards messages from the previous case, which would otherwise end the wait for an
        // error too early.
        errors.clear();
        // The spacing at 12 leaves an edge of background around the one cell.
        const auto edge = [page] { return page->myGrid->Render(QSize(200, 200)).pixelColor(1, 1); };
        // Blue is the background to fall back on: a pattern that cannot be read must leave it in
        // place.
        page->ChangeColor(Qt::blue);

        page->pattern->click();
        // The settings panels exclude one another, so opening the patterns hides the colours, the
        // sliders and the layouts.
        EXPECT_TRUE(page->PatternList->isVisible());
        EXPECT_FALSE(page->ColorPanel->isVisible());
        EXPECT_FALSE(page->SliderPanel->isVisible());
        EXPECT_FALSE(page->LayoutPanel->isVisible());
        QListWidget* tiles = page->backList->lvPattern;
        // The tile arrives asynchronously, and the click needs its rectangle.
        ASSERT_TRUE(PumpShellUntil([tiles] { return tiles->count() == 1; }, 5000));
        QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, tiles->visualItemRect(tiles->item(0)).center());
        // The two cases wait for different signs. With the broken file the edge is blue from the
        // start, so waiting for the colour would succeed before the pattern had been tried; the
        // message marks the end instead.
        if (c.said)
            ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); }, 5000));
        else
            ASSERT_TRUE(PumpShellUntil([&] { return edge() == c.edge; }, 5000));
        // A spacing of 12 percent gives a border of 27.72 on a canvas of 1024, and the inset at
        // the canvas edge is twice that, 55.44. In a render 200 pixels wide this is about 10.8, so
        // pixel (1, 1) lies in the background.
        EXPECT_EQ(edge(), c.edge);
        EXPECT_EQ(errors.empty(), !c.said);

        page->ColorRadioButton->click();
        EXPECT_FALSE(page->PatternList->isVisible());
        // A colour chosen after the pattern replaces it, and no waiting is needed: the next render
        // already shows it.
        page->ChangeColor(Qt::red);
        EXPECT_EQ(edge(), QColor(Qt::red));
        // Returns to the start page, so the next case opens a new editor with the other pattern
        // source.
        Frame().GoBack();
    }
}

TEST_F(CollageEditorTest, MoreCellsThanPhotosLeaveTheRestEmptyAndAFailedDoneKeepsThePageUsable)
{
    const IO::WFile only = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(40, 40), "only.png");
    auto args = std::make_shared<Resources::DetailArgs>();
    args->Item = std::make_shared<Resources::Detail>();
    args->Item->width = 1;
    args->Item->height = 1;
    // Two halves side by side with one photo between them, so the right cell has nothing to show.
    args->Item->paths = {"0,0 0,1 0.5,1 0.5,0", "0.5,0 0.5,1 1,1 1,0"};
    args->CollageImageSource = QList<Resources::CollageImageItem>{{QImage(), QStringLiteral("x"), only, QString()}};
    CollageEditor* page = OpenEditor(args);
    ASSERT_NE(page, nullptr);
    const QList<CollageShapeItem*> cells = page->myGrid->Cells();
    ASSERT_EQ(cells.size(), 2);
    ASSERT_TRUE(PumpShellUntil([&] { return cells[0]->HasPicture(); }, 5000));
    EXPECT_FALSE(cells[1]->HasPicture());

    // The result's name is taken by a folder: it cannot be written.
    const IO::WFile taken(QStringLiteral("Temp/taken"));
    ASSERT_TRUE(QDir().mkpath(taken.FileFullPath()));
    // Set just before saving, so that earlier temporary files are not affected; TearDown removes
    // it.
    IO::TempStream::TempFileNameGenerator = [] { return QStringLiteral("taken"); };
    page->collage_done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); }, 5000));
    // A layout the lists do not hold is selected in neither, and the cells stay.
    ASSERT_TRUE(PumpShellUntil([&] { return ListsLoaded(*page); }, 5000));
    // A row of -1 means no selection. This layout was made in the test and has no counterpart in
    // the lists.
    EXPECT_EQ(page->collagecategoryView->currentRow(), -1);
    EXPECT_EQ(page->collageListView->currentRow(), -1);
    // The same cell objects as before: neither the failed save nor the arrival of the lists may
    // rebuild the canvas.
    EXPECT_EQ(page->myGrid->Cells(), cells);
    // After a failure the page has to accept commands again, so that the user can retry or leave.
    EXPECT_TRUE(page->collage_done->isEnabled());
    EXPECT_TRUE(page->collage_close->isEnabled());
    EXPECT_TRUE(page->collage_shuffle->isEnabled());
    EXPECT_EQ(Frame().Content(), page);
    // Nothing is delivered on failure, so a reader of this pipe never receives a file that was not
    // written.
    EXPECT_TRUE(IO::Pipe<IO::WFile>(QStringLiteral("CollageResult")).IsEmpty());
}

TEST_F(CollageEditorTest, LayoutListsFindTheChosenLayoutAndAnotherAspectRebuildsTheCellsWithThePhotos)
{
    QStringList files;
    for (int i = 0; i < 4; ++i)
        files << Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(64, 48, i * 60), QStringLiteral("pick%1.png").arg(i))
                     .FileFullPath();
    const Resources::DetailArgsPtr args = ChooseInCollageMode(files, 4);
    ASSERT_TRUE(args && args->Item);
    CollageEditor* page = OpenEditor(args);
    ASSERT_NE(page, nullptr);
    const QList<CollageShapeItem*> cells = page->myGrid->Cells();
    // The size is tested before cells[3] is read, so a layout with fewer cells makes the wait time
    // out instead of indexing past the end.
    ASSERT_TRUE(PumpShellUntil([&] { return ListsLoaded(*page) && cells.size() == 4 && cells[3]->HasPicture(); }, 5000));

    QStringList labels;
    for (int row = 0; row < page->collagecategoryView->count(); ++row)
        labels << page->collagecategoryView->item(row)->text();
    // The order matters as well: row 0 is the square category expected to be selected below, and
    // row 1 is the 4:3 one tapped later.
    EXPECT_EQ(labels, QStringList({"1:1", "4:3", "3:4", "FB", "Lines"}));
    // The layout the chooser handed over is the one selected, and the canvas
    // built from it with the photos is kept.
    EXPECT_TRUE(page->LayoutPanel->isVisible());
    EXPECT_EQ(page->collagecategoryView->currentRow(), 0);
    const int opened = page->collageListView->currentRow();
    // Checked before the row is used as an index, since an unselected list reports -1.
    ASSERT_GE(opened, 0);
    EXPECT_EQ(page->ListCollageDetails[opened]->name, args->Item->name);
    // Comparing the pointers shows that selecting the opened layout in the lists did not build the
    // cells a second time.
    EXPECT_EQ(page->myGrid->Cells(), cells);
    ASSERT_EQ(page->collageListView->count(), page->ListCollageDetails.size());
    for (int row = 0; row < page->collageListView->count(); ++row)
        EXPECT_FALSE(page->collageListView->item(row)->icon().isNull()) << row;

    // The canvas grows when the lists give way to the sliders; the collage
    // is fitted to it again.
    const auto fitted = [page] {
        // The collage counts as fitted when its width or its height matches the viewport to within
        // a pixel. One side is enough, because the aspect is kept and the other may leave a
        // margin.
        const QSizeF area = page->canvas->viewport()->size();
        const QSizeF shown = QSizeF(page->myGrid->Width(), page->myGrid->Height()) * page->myGrid->scale();
        return std::abs(shown.width() - area.width()) < 1 || std::abs(shown.height() - area.height()) < 1;
    };
    const QSize before = page->canvas->viewport()->size();
    page->border->click();
    // Resizing the panels takes effect through the event loop, so the new viewport size is awaited
    // before the fit is judged.
    ASSERT_TRUE(PumpShellUntil([&] { return page->canvas->viewport()->size() != before; }, 2000));
    EXPECT_TRUE(fitted());
    page->border1->click();
    // Going back to the layouts must restore the former canvas size exactly, and the collage has
    // to shrink along with it.
    ASSERT_TRUE(PumpShellUntil([&] { return page->canvas->viewport()->size() == before; }, 2000));
    EXPECT_TRUE(fitted());

    TapRow(page->collagecategoryView, 1);
    // Tapping a category swaps the layout list for that category's items.
    ASSERT_EQ(page->ListCollageDetails, page->ListCollageCategoryes[1]->items);
    ASSERT_EQ(page->collageListView->count(), page->ListCollageDetails.size());
    // Six cells for four photos, so that filling in order and leftover cells can both be seen in
    // one layout.
    const auto six = std::find_if(page->ListCollageDetails.begin(), page->ListCollageDetails.end(),
                                  [](const auto& layout) { return layout->cellCount == 6; });
    ASSERT_NE(six, page->ListCollageDetails.end());
    TapRow(page->collageListView, int(six - page->ListCollageDetails.begin()));
    // Compares the shared pointers: the page's current layout is the very entry that was tapped.
    EXPECT_EQ(page->CollageDetails, *six);
    const QList<CollageShapeItem*> rebuilt = page->myGrid->Cells();
    ASSERT_EQ(rebuilt.size(), 6);
    EXPECT_NEAR(page->myGrid->Width() / page->myGrid->Height(), 4.0 / 3, 0.01);
    // The photos go into the new cells in order; the two cells left over stay empty.
    ASSERT_TRUE(PumpShellUntil([&] { return std::all_of(rebuilt.begin(), rebuilt.begin() + 4, [](auto* c) { return c->HasPicture(); }); }, 5000));
    EXPECT_FALSE(rebuilt[4]->HasPicture());
    EXPECT_FALSE(rebuilt[5]->HasPicture());

    // Worked out before done is clicked; from there on the test no longer touches the page.
    const QSize full = QuorbelConst::ImageMaxSize(page->myGrid->Width() / page->myGrid->Height(), false);
    page->collage_done->click();
    ASSERT_TRUE(PumpShellUntil([] { return !IO::Pipe<IO::WFile>(QStringLiteral("CollageResult")).IsEmpty(); }, 10000));
    const QImage output(IO::Pipe<IO::WFile>(QStringLiteral("CollageResult")).Read().FileFullPath());
    EXPECT_EQ(output.size(), full);
    // Guards against width and height being exchanged, since a 4:3 collage has to come out wider
    // than it is high.
    EXPECT_GT(output.width(), output.height());
    EXPECT_TRUE(errors.empty());
}

TEST_F(CollageEditorTest, ATapBesideTheCollageClearsTheSelectionAndATapOnItKeepsIt)
{
    const IO::WFile left = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(40, 40), "left.png");
    const IO::WFile right = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(40, 40, 90), "right.png");
    auto args = std::make_shared<Resources::DetailArgs>();
    args->Item = std::make_shared<Resources::Detail>();
    args->Item->width = 1;
    args->Item->height = 1;
    args->Item->paths = {"0,0 0,1 0.5,1 0.5,0", "0.5,0 0.5,1 1,1 1,0"};
    args->CollageImageSource =
        QList<Resources::CollageImageItem>{{QImage(), QStringLiteral("l"), left, QString()}, {QImage(), QStringLiteral("r"), right, QString()}};
    CollageEditor* page = OpenEditor(args);
    ASSERT_NE(page, nullptr);
    // The square collage fills the height of a wide canvas, which leaves empty strips at its sides
    // for the taps beside it.
    page->window()->resize(1200, 700);
    page->window()->show();
    const QList<CollageShapeItem*> cells = page->myGrid->Cells();
    ASSERT_EQ(cells.size(), 2);
    ASSERT_TRUE(PumpShellUntil([&] { return cells[0]->HasPicture() && cells[1]->HasPicture(); }, 5000));
    QWidget* viewport = page->canvas->viewport();
    // Without a canvas wider than it is high there would be no strip at the left, and the
    // positions below would be meaningless.
    ASSERT_GT(viewport->width(), viewport->height());
    const auto onCanvas = [&](QPointF collage) {
        return page->canvas->mapFromScene(page->myGrid->mapToScene(collage));
    };
    // The square collage is centred on a wider canvas: the left edge of
    // the viewport lies beside it.
    const QPoint beside(3, viewport->height() / 2);
    // (256, 512) is the centre of the left cell on the 1024 square.
    const QPoint inCell = onCanvas({256, 512});
    // Confirms that the point really lies to the left of the collage's edge before it is used as a
    // tap outside.
    ASSERT_LT(beside.x(), onCanvas({0, 0}).x());

    struct Step {
        const char* name;
        QPoint at;
        bool selected;
    };
    // The third step selects the cell again, so that the drag below starts with a selection it
    // could lose.
    const Step steps[] = {{"the left cell", inCell, true}, {"beside the collage", beside, false},
                          {"the left cell again", inCell, true}};
    for (const Step& step : steps) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, step.at);
        EXPECT_EQ(page->myGrid->SelectedControl() != nullptr, step.selected) << step.name;
        // The delete button and the grid's DefVis flag have to follow the selection at each step,
        // both when it appears and when it goes.
        EXPECT_EQ(page->collage_delete->isEnabled(), step.selected) << step.name;
        EXPECT_EQ(page->myGrid->DefVis(), step.selected) << step.name;
    }
    // A drag that starts beside the collage is no tap.
    QTest::mousePress(viewport, Qt::LeftButton, {}, beside);
    // 60 pixels straight down stays beside the collage, so just the distance moved sets this apart
    // from the tap that cleared the selection.
    QTest::mouseMove(viewport, beside + QPoint(0, 60));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, beside + QPoint(0, 60));
    EXPECT_NE(page->myGrid->SelectedControl(), nullptr);
}

} // namespace
} // namespace Quorbel::Editor::Collage
