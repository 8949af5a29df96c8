/*
 * Opens the grid collage chooser inside a launched shell and checks its lists, cached icons,
 * loading state, panel size and ways out. Tests that open the page first write a JSON list of
 * layouts with Package, then call Open, which navigates the root frame to the chooser and hands it
 * the name of the choice pipe. A tapped layout comes back through that pipe, while leaving in
 * another way keeps it empty. Categories fill the page's lists by position, the first being
 * Square, the fourth FBCover and the fifth Lines. The asset folder is passed in an environment
 * variable, which TearDown removes again.
 */
#include "composition/collage/GridCollageChooser.h"

#include "resources/Detail.h"
#include "resources/DetailArgs.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/pages/IDataModel.h"
#include "shell/pages/CorePage.h"
#include "shell/tests/window/ShellTestApp.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel::Editor::Collage {
namespace {

using Quorbel::Testing::PumpShellUntil;
using List = GridCollageChooser::List;

// A cell is a list of corner points given as shares of the layout's width and height; these two
// are the left and right halves.
const char* const Halves = R"({"type": 4, "cellCount": 2, "width": 1, "height": 1,
    "paths": ["0,0 0.5,0 0.5,1 0,1", "0.5,0 1,0 1,1 0.5,1"]})";
// The upper and lower halves: the same count and size as Halves, so only the paths tell the two
// layouts apart.
const char* const Rows = R"({"type": 4, "cellCount": 2, "width": 1, "height": 1,
    "paths": ["0,0 1,0 1,0.5 0,0.5", "0,0.5 1,0.5 1,1 0,1"]})";
// The cells of Halves in a layout 2.7 times as wide as it is high.
const char* const Wide = R"({"type": 4, "cellCount": 2, "width": 2.7, "height": 1,
    "paths": ["0,0 0.5,0 0.5,1 0,1", "0.5,0 1,0 1,1 0.5,1"]})";

// A packaged list of as many categories as items holds, each category with
// the layouts its entry names.
QByteArray PackagedList(const QList<QList<const char*>>& categories)
{
    QByteArray json = "[";
    for (qsizetype c = 0; c < categories.size(); ++c) {
        // For {{Halves}, {}} the result has an entry named c0 with one layout and an entry named
        // c1 with an empty items list. An empty category keeps its entry, so the ones after it
        // stay in position.
        json += (c ? ",{" : "{") + QByteArray("\"name\": \"c") + QByteArray::number(c) + "\", \"items\": [";
        for (qsizetype i = 0; i < categories[c].size(); ++i)
            json += (i ? "," : "") + QByteArray(categories[c][i]);
        json += "]}";
    }
    return json + "]";
}

// The page the chooser goes back to.
class StartPage final : public CorePage {
public:
    explicit StartPage(QWidget* parent = nullptr) : CorePage(parent) {}
};

class GridCollageChooserTest : public testing::Test {
protected:
    void SetUp() override
    {
        // This must be set before a chooser opens. It points at the folder under which Package
        // writes its file.
        qputenv("QUORBEL_ASSETS", QDir(Quorbel::Testing::CurrentQuorbelHome()).filePath("assets").toLocal8Bit());
        Platform::PageRegistry::Register<StartPage>("GridStart");
        Platform::PageRegistry::Register<GridCollageChooser>("GridCollageChooser");
        // The start page has to be in the frame first, so that the chooser has a page to go back
        // to.
        Frame().Navigate(QStringLiteral("GridStart"), {});
    }
    void TearDown() override
    {
        // The page finds the pipe by name, so an answer left in it could turn up in the next
        // test's pipe of the same name.
        choice.Clear();
        qunsetenv("QUORBEL_ASSETS");
    }
    Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }

    static void Package(const QByteArray& json)
    {
        const QString path = Quorbel::Testing::CurrentQuorbelHome() + "/assets/Assets/jsons/collage_meta.json";
        // Opening a file for writing does not create missing folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Truncating lets a second Package in the same test replace the list completely. A failed
        // ASSERT leaves only this function, and the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    }
    // Pass false when loading is not expected to end; otherwise the wait would run its full ten
    // seconds and fail. The result is null if the chooser did not come up, so callers check it
    // before use.
    GridCollageChooser* Open(bool loaded = true)
    {
        Frame().Navigate(QStringLiteral("GridCollageChooser"), QVariantMap{{"ReturnValuePipe", choice.Name()}});
        auto* page = qobject_cast<GridCollageChooser*>(Frame().Content());
        EXPECT_NE(page, nullptr);
        if (page) {
            page->window()->resize(1000, 700);
            // Widgets report themselves visible only inside a shown window, and the panel checks
            // need a real layout.
            page->window()->show();
            if (loaded) {
                EXPECT_TRUE(PumpShellUntil([page] { return page->IsLoaded(); }, 10000));
            }
        }
        return page;
    }
    // The start page is recognised as content that is not named GridCollageChooser; an empty frame
    // does not count.
    bool OnStartPage() { return Frame().Content() && Frame().Content()->objectName() != "GridCollageChooser"; }
    static QImage IconOf(const GridCollageChooser& page, List list, int row)
    {
        const auto& layout = page.Items(list).at(row);
        // A layout without an icon file gives a null image, whose empty size fails the callers'
        // size checks.
        return layout->iconFile ? QImage(layout->iconFile->FileFullPath()) : QImage();
    }

    const IO::Pipe<Resources::DetailArgsPtr> choice{QStringLiteral("GridChoice")};
    // As a member, the app is already running when SetUp asks for the root frame. It is declared
    // after the pipe and is therefore destroyed before it.
    Quorbel::Testing::LaunchedApp app;
};

TEST_F(GridCollageChooserTest, IconKeysHoldTheListPositionAndTheLayoutsShape)
{
    Resources::Detail halves;
    halves.paths = {"0,0 0.5,0 0.5,1 0,1", "0.5,0 1,0 1,1 0.5,1"};
    Resources::Detail rows;
    rows.paths = {"0,0 1,0 1,0.5 0,0.5", "0,0.5 1,0.5 1,1 0,1"};
    // The key starts with the list's name and the position in it; what follows the underscore
    // depends on the layout's shape.
    EXPECT_TRUE(GridCollageChooser::IconKey(List::FBCover, 2, halves).startsWith("collage_grid_fb cover2_"));
    EXPECT_TRUE(GridCollageChooser::IconKey(List::Portrait, 1, halves).startsWith("collage_grid_portrait1_"));
    EXPECT_NE(GridCollageChooser::IconKey(List::Square, 0, halves), GridCollageChooser::IconKey(List::Square, 1, halves));
    EXPECT_NE(GridCollageChooser::IconKey(List::Square, 0, halves), GridCollageChooser::IconKey(List::Square, 0, rows));
    // Equal input must give an equal key, or a later opening would never find its cached icon.
    EXPECT_EQ(GridCollageChooser::IconKey(List::Lines, 3, rows), GridCollageChooser::IconKey(List::Lines, 3, rows));
}

TEST_F(GridCollageChooserTest, TheListsFillByPositionAndASecondOpeningTakesEveryIconFromTheCache)
{
    // The categories differ in length and content, so a list filled from the wrong category shows
    // up in the counts or the icons.
    Package(PackagedList({{Halves, Rows}, {Rows}, {Halves}, {Halves, Rows, Wide}, {Rows, Halves}}));
    GridCollageChooser* page = Open();
    ASSERT_NE(page, nullptr);
    const int counts[] = {2, 1, 1, 3, 2};
    QStringList files;
    for (int list = 0; list < GridCollageChooser::ListCount; ++list) {
        ASSERT_EQ(page->Items(List(list)).size(), counts[list]) << list;
        EXPECT_EQ(page->ListView(List(list))->count(), counts[list]) << list;
        for (const auto& layout : page->Items(List(list))) {
            // Needed before the next line, which reads through the optional file.
            ASSERT_TRUE(layout->iconFile);
            files << layout->iconFile->FileFullPath();
        }
        for (int row = 0; row < counts[list]; ++row)
            EXPECT_FALSE(page->ListView(List(list))->item(row)->icon().isNull()) << list << " " << row;
    }
    // The icons follow their layouts: 160 on the longer side, the cells'
    // split showing as the dark outline across the middle.
    const QImage wide = IconOf(*page, List::FBCover, 2);
    // The longer side is 160 and the other 160 / 2.7, about 59.3, which becomes 59.
    EXPECT_EQ(wide.size(), QSize(160, 59));
    const QImage rows = IconOf(*page, List::Square, 1);
    ASSERT_EQ(rows.size(), QSize(160, 160));
    // Rows splits at half height, so (40, 80) lies on the dark outline and (80, 40) inside the
    // light upper cell.
    EXPECT_LT(qGray(rows.pixel(40, 80)), 0x80);
    EXPECT_GT(qGray(rows.pixel(80, 40)), 0xE0);

    // Mark every cached file: an icon drawn again would overwrite it or
    // come as another file.
    for (const QString& path : std::as_const(files)) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // These bytes are not a picture, so the second opening is judged by paths and file
        // contents only.
        file.write("kept");
    }
    // Going back first makes the next Open navigate to the chooser anew from the start page.
    Frame().GoBack();
    page = Open();
    ASSERT_NE(page, nullptr);
    QStringList again;
    for (int list = 0; list < GridCollageChooser::ListCount; ++list)
        for (const auto& layout : page->Items(List(list)))
            again << layout->iconFile->FileFullPath();
    // Same paths in the same order: the keys came out equal for list, position and shape.
    EXPECT_EQ(again, files);
    for (const QString& path : std::as_const(again)) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "kept") << path.toStdString();
    }
}

TEST_F(GridCollageChooserTest, AChangedPackagedListShowsTheIconOfTheLayoutNowInPlace)
{
    // The icon's key also holds the layout's shape, so an updated list never shows an old layout's icon.
    Package(PackagedList({{Halves}, {}, {}, {}, {}}));
    GridCollageChooser* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Items(List::Square).size(), 1);
    const QImage halves = IconOf(*page, List::Square, 0);
    // Halves: the split runs down the middle.
    EXPECT_LT(qGray(halves.pixel(80, 40)), 0x80);
    Frame().GoBack();

    // The new layout takes the same list and position, so only the shape part of the key can
    // differ.
    Package(PackagedList({{Rows}, {}, {}, {}, {}}));
    page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Items(List::Square).size(), 1);
    const QImage rows = IconOf(*page, List::Square, 0);
    EXPECT_LT(qGray(rows.pixel(40, 80)), 0x80);
    // This pixel was dark in the Halves icon, so a stale icon would fail here.
    EXPECT_GT(qGray(rows.pixel(80, 40)), 0xE0);
}

TEST_F(GridCollageChooserTest, WithFourCategoriesTheLinesListStaysEmptyAndLoadingEnds)
{
    // Four categories leave the fifth list, Lines, without a source; the page must still reach its
    // loaded state, which Open waits for.
    Package(PackagedList({{Halves}, {Rows}, {Halves}, {Wide}}));
    GridCollageChooser* page = Open();
    ASSERT_NE(page, nullptr);
    // Loading ends with the panel and the loading control changing places.
    EXPECT_TRUE(page->mainPanel->isVisible());
    EXPECT_FALSE(page->LoadControl->isVisible());
    for (const List list : {List::Square, List::Landscape, List::Portrait, List::FBCover})
        EXPECT_EQ(page->Items(list).size(), 1) << int(list);
    EXPECT_TRUE(page->Items(List::Lines).isEmpty());
    EXPECT_EQ(page->ListView(List::Lines)->count(), 0);
}

TEST_F(GridCollageChooserTest, AListThatDoesNotReadLeavesThePageLoadingAndCloseStillLeaves)
{
    // The JSON breaks off inside its first object, so there is no list to read.
    Package("[{");
    GridCollageChooser* page = Open(false);
    ASSERT_NE(page, nullptr);
    // The condition is never true, so this simply runs the event loop for 300 ms, giving the page
    // time to show a wrong change.
    PumpShellUntil([] { return false; }, 300);
    EXPECT_FALSE(page->IsLoaded());
    EXPECT_TRUE(page->LoadControl->isVisible());
    EXPECT_FALSE(page->mainPanel->isVisible());
    // The close button must work while loading has not ended, and it must write no answer.
    QTest::mouseClick(page->CloseButton, Qt::LeftButton);
    EXPECT_TRUE(PumpShellUntil([this] { return OnStartPage(); }, 1000));
    EXPECT_TRUE(choice.IsEmpty());
}

TEST_F(GridCollageChooserTest, ThePanelKeepsWithin480By720OfTheWindow)
{
    Package(PackagedList({{Halves}, {}, {}, {}, {}}));
    GridCollageChooser* page = Open();
    ASSERT_NE(page, nullptr);
    const struct {
        QSize window;
        QSize panel;
    } cases[] = {{{1000, 660}, {480, 660}}, {{1600, 900}, {480, 720}}};
    for (const auto& c : cases) {
        page->window()->resize(c.window);
        EXPECT_TRUE(PumpShellUntil([&] { return page->mainPanel1->size() == c.panel; }, 1000))
            << c.window.width() << " x " << c.window.height() << ": " << page->mainPanel1->width() << " x "
            << page->mainPanel1->height();
    }
}

TEST_F(GridCollageChooserTest, ATapOnALayoutAnswersItOnceAndOtherWaysOutAnswerNothing)
{
    Package(PackagedList({{Halves, Rows}, {Rows}, {Halves}, {Wide}, {Rows}}));
    // The two flags are separate because a tap on the panel or an empty selection change must
    // neither answer nor leave, while closing leaves without an answer.
    struct Case {
        const char* name;
        std::function<void(GridCollageChooser&)> act;
        bool answers;
        bool leaves;
    };
    const Case cases[] = {
        {"tap on the second square layout",
         [](GridCollageChooser& page) {
             QListWidget* list = page.ListView(List::Square);
             // Item views take mouse input on their viewport, and visualItemRect is given in its
             // coordinates.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
         },
         true, true},
        {"close", [](GridCollageChooser& page) { QTest::mouseClick(page.CloseButton, Qt::LeftButton); }, false, true},
        {"tap beside the panel",
         [](GridCollageChooser& page) {
             QTest::mouseClick(page.layoutGrid, Qt::LeftButton, {}, QPoint(5, 5));
         },
         false, true},
        {"tap on the panel",
         [](GridCollageChooser& page) { QTest::mouseClick(page.mainPanel1, Qt::LeftButton, {}, QPoint(5, 5)); },
         false, false},
        {"a selection change that adds nothing",
         [](GridCollageChooser& page) { page.List_SelectionChanged({}); }, false, false},
    };
    for (const Case& c : cases) {
        // Clearing the pipe keeps an earlier case's answer from counting for this one.
        choice.Clear();
        GridCollageChooser* page = Open();
        ASSERT_NE(page, nullptr);
        // Fetched before the action, because the page may be gone once the frame has left it.
        const auto second = page->Items(List::Square).at(1);
        c.act(*page);
        // The wait ends as soon as the page is left. Cases that should stay use up the 300 ms,
        // which gives an unwanted exit time to happen.
        PumpShellUntil([this] { return OnStartPage(); }, 300);
        EXPECT_EQ(OnStartPage(), c.leaves) << c.name;
        ASSERT_EQ(!choice.IsEmpty(), c.answers) << c.name;
        if (c.answers) {
            const Resources::DetailArgsPtr args = choice.Read();
            ASSERT_TRUE(args) << c.name;
            // The answer must carry the very layout shown in the second row.
            EXPECT_EQ(args->Item, second) << c.name;
        }
        // Cases that stay on the chooser are taken back by hand, so that the next Open starts from
        // the start page.
        if (!OnStartPage())
            Frame().GoBack();
    }
}

} // namespace
} // namespace Quorbel::Editor::Collage
