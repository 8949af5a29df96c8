/*
 * Opens the community import pages in a frame against a fake service and checks what a user's
 * taps, typing and closing lead to. A typical test opens a page, waits until its grid holds the
 * expected tiles, taps one, and then reads the destination pipe and the requests the service
 * received. The photo lists, the service, the frame and the pipe come from the fixture, so a test
 * that changes routes or list contents does so before it opens the page concerned. Loops close
 * each page and wait for Closed() before the next one opens, because they share that one frame and
 * pipe.
 */
#include "api/records/community/Photo.h"
#include "import/tests/support/MessagesShown.h"
#include "api/answers/FailureText.h"
#include "api/tests/outside/SecretOnDisk.h"
#include "core/net/ImageDownloader.h"
#include "import/network/CloudFolderGrid.h"
#include "import/network/ImportMyPhotosPage.h"
#include "import/network/ImportReworkablePage.h"
#include "import/network/QuorbelImport.h"
#include "import/tests/support/CommunityImportFixture.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/LoadingControl.h"
#include "texts/TextDirection.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace Quorbel::Import {
namespace {

using namespace Testing;

// Adds a table of four ways to reach a grid, so that one test body can check two sections of the
// desktop page and two separate panels alike.
class CommunityImportPagesTest : public CommunityImportFixture {
protected:
    // The grid a pick is made from on each page, once its first page came.
    struct Opened {
        // Shown in failure traces, but also tested: a name containing "own" makes a test expect
        // the own photos, so a Reworkable entry must not contain those letters.
        QString name;
        // Takes the fixture as an argument because Pages() is static and has no object to capture.
        // Gives null when the page did not open.
        std::function<CloudFolderGrid*(CommunityImportPagesTest&)> open;
        // The origin a pick is counted under in Choices(). Both sections of the desktop page use
        // the same one; the separate Reworkable panel has its own.
        const char* origin;
    };
    static std::vector<Opened> Pages()
    {
        return {
            {"desktop, own photos", [](CommunityImportPagesTest& t) -> CloudFolderGrid* {
                 auto* page = t.Open<QuorbelImport>();
                 return page ? page->GridView1 : nullptr;
             }, "quorbel_photos"},
            {"desktop, Reworkable", [](CommunityImportPagesTest& t) -> CloudFolderGrid* {
                 auto* page = t.Open<QuorbelImport>();
                 if (!page)
                     return nullptr;
                 // The desktop page starts on own photos and loads the Reworkable list when its
                 // section is first shown, so without this click the grid would stay empty.
                 page->ReworkableBtn->click();
                 return page->GridView;
             }, "quorbel_photos"},
            {"own photos page", [](CommunityImportPagesTest& t) -> CloudFolderGrid* {
                 auto* page = t.Open<ImportMyPhotosPage>();
                 return page ? page->GridView1 : nullptr;
             }, "quorbel_photos"},
            {"Reworkable page", [](CommunityImportPagesTest& t) -> CloudFolderGrid* {
                 auto* page = t.Open<ImportReworkablePage>();
                 return page ? page->GridView : nullptr;
             }, "quorbel_reworkable"},
        };
    }
    static void PressEnter(QLineEdit* box, const QString& text)
    {
        // Replaces the whole text without a key press, so the Return that follows is the one key
        // the page sees. The pump lets a search it started go out before the caller counts.
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
        PumpShell(30);
    }
};

TEST_F(CommunityImportPagesTest, TheDesktopPageOpensOnOwnPhotosAndEachSectionKeepsItsList)
{
    // The fixture already holds three own photos; 42 more make 45, enough for one full page of 30
    // and a short one of 15.
    for (int i = 3; i < 45; ++i)
        own.append({QStringLiteral("own%1").arg(i), {}, {}, {}});
    QuorbelImport* page = Open<QuorbelImport>();
    ASSERT_TRUE(page);
    EXPECT_EQ(TextDirection::WithoutIsolates(page->UsernameTBlock->text()), "@ann");
    EXPECT_EQ(page->SelectedTab(), QuorbelImport::ImportPageTab::MyPhotos);
    EXPECT_TRUE(page->MyPicsSection->isVisibleTo(page));
    EXPECT_FALSE(page->ReworkableSection->isVisibleTo(page));
    EXPECT_FALSE(page->SearchInRWKTBox->isVisibleTo(page));

    // Thirty a page: scrolled to its end (or not filled) the grid asks for
    // the rest.
    ASSERT_TRUE(PumpShellUntil([&] { return page->GridView1->count() >= 30; }));
    if (!Tiles(page->GridView1, 45)) {
        QScrollBar* bar = page->GridView1->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
    ASSERT_TRUE(Tiles(page->GridView1, 45));
    const QList<FakeRequest> pages = service.RequestsTo(OwnPath);
    // Offset 0 brings 30 photos and offset 30 the remaining 15. That short page ends the list, so
    // a third request would be a fault.
    ASSERT_EQ(pages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].QueryValue("limit"), "30");
        EXPECT_EQ(pages[i].QueryValue("offset"), i == 0 ? "0" : "30");
        EXPECT_EQ(pages[i].QueryValue("remix_attribution"), "1");
    }
    EXPECT_EQ(Searches().size(), 0) << "the Reworkable list waits for its section";

    page->ReworkableBtn->click();
    ASSERT_TRUE(Tiles(page->GridView, reworkable.size()));
    EXPECT_TRUE(page->ReworkableSection->isVisibleTo(page));
    EXPECT_FALSE(page->MyPicsSection->isVisibleTo(page));
    EXPECT_TRUE(page->SearchInRWKTBox->isVisibleTo(page));
    EXPECT_TRUE(page->RWKVisibility());
    EXPECT_FALSE(page->UsernameTBlock->isVisibleTo(page));
    ASSERT_EQ(Searches().size(), 1);
    EXPECT_EQ(Searches()[0].QueryValue("reworkable"), "1");
    EXPECT_EQ(Searches()[0].QueryValue("q"), "");
    EXPECT_EQ(Searches()[0].QueryValue("limit"), "30");

    // Back and forth keeps both lists; the shown section's button again
    // changes nothing.
    const CommunityPhotoList* ownList = page->DataModel().get();
    page->MyPhotosBtn->click();
    page->ReworkableBtn->click();
    // Calls the handler directly for the section already on show, the case in which a careless
    // reload would lose the list.
    page->HeaderBtn_Checked(page->ReworkableBtn);
    PumpShell(50);
    // The same address shows that the list object was kept, and the unchanged request counts below
    // show that it was not filled again.
    EXPECT_EQ(page->DataModel().get(), ownList);
    EXPECT_EQ(service.RequestsTo(OwnPath).size(), 2);
    EXPECT_EQ(Searches().size(), 1);
    EXPECT_EQ(page->GridView->count(), reworkable.size());
}

// The text is compared exactly with the one last searched: "sea " after "sea" is a new search, a
// second "sea" is not. The pages differ in one point, whether an Enter in the untouched empty box
// repeats the opening request.
TEST_F(CommunityImportPagesTest, ASearchRunsOnlyOnAChangedText)
{
    struct Step {
        QString text;
        int searches; // new searches the Enter sends
    };
    struct Case {
        const char* name;
        std::function<QLineEdit*()> open;
        // Enter in the empty box before any search.
        int firstEmpty;
    } const cases[] = {
        {"desktop page", [this]() -> QLineEdit* {
             auto* page = Open<QuorbelImport>();
             page->ReworkableBtn->click();
             return page->SearchInRWKTBox;
         }, 0},
        {"Reworkable page", [this]() -> QLineEdit* {
             return Open<ImportReworkablePage>()->SearchInRWKTBox;
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count runs through the whole test, so the second page is measured from where the
        // first one stopped.
        const qsizetype start = Searches().size();
        QLineEdit* box = c.open();
        ASSERT_TRUE(PumpShellUntil([&] { return Searches().size() >= start + 1; }));
        // The wait above ends at the first search; this pause gives a surplus second one time to
        // show up in the count.
        PumpShell(50);
        const qsizetype opening = Searches().size();
        EXPECT_EQ(opening, start + 1);
        // Counts new searches per Enter, in order. The desktop page sends 0+0+1+0+1+1 = 3, the
        // Reworkable page 1+0+1+0+1+1 = 4.
        const Step steps[] = {{"", c.firstEmpty}, {"", 0}, {"sea", 1}, {"sea", 0}, {"sea ", 1}, {"", 1}};
        qsizetype before = opening;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.text.toStdString());
            PressEnter(box, step.text);
            // Where a search is expected it is waited for. Where none is, there is nothing to wait
            // for, and the fixed pause below has to show that nothing was sent.
            if (step.searches > 0) {
                ASSERT_TRUE(PumpShellUntil([&] { return Searches().size() == before + step.searches; }));
            }
            PumpShell(30);
            EXPECT_EQ(Searches().size(), before + step.searches);
            if (step.searches > 0) {
                // The text goes out untrimmed: for "sea " the query keeps its trailing space.
                EXPECT_EQ(Searches().last().QueryValue("q"), step.text);
            }
            before = Searches().size();
        }
        // Another key than Enter searches nothing.
        box->setText(QStringLiteral("harbour"));
        // The last search was for the empty text, so Enter would search "harbour" here. That
        // leaves the key as the reason for the unchanged count.
        QTest::keyClick(box, Qt::Key_Tab);
        PumpShell(50);
        EXPECT_EQ(Searches().size(), before);
        frame->Close();
        ASSERT_TRUE(Closed());
    }
}

TEST_F(CommunityImportPagesTest, APickHandsOverACreditedPrivateCopyAndClosesThePage)
{
    // Each row of the Reworkable list: what the copy's origin list says.
    const QString credits[] = {"r-tag,", "r-title,", "", "o-9,"};
    for (const Opened& opened : Pages()) {
        // Rows match the four credits of the Reworkable list. The own list has three photos and
        // leaves the loop after row 2, so the four pages make 3+4+3+4 = 14 picks.
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(opened.name.toStdString() + " row " + std::to_string(row));
            const bool ownList = opened.name.contains("own");
            const QString id = ownList ? own[qMin(row, 2)].id : reworkable[row].id;
            // Several rounds share an origin and each expects exactly one choice, so the events
            // are marked anew before every pick.
            MarkEvents();
            CloudFolderGrid* grid = opened.open(*this);
            ASSERT_TRUE(grid);
            ASSERT_TRUE(Tiles(grid, ownList ? own.size() : reworkable.size()));
            Tap(grid, ownList ? qMin(row, 2) : row);
            ASSERT_TRUE(Closed());
            ASSERT_TRUE(pipe.Any());
            const IO::WFile copy = pipe.Read();
            // Comparing the bytes with the picture made for this id catches a pick that hands over
            // a neighbouring tile's photo.
            EXPECT_EQ(ReadFile(copy.FileFullPath()), PictureOf(id));
            EXPECT_EQ(copy.OriginSources, ownList ? QString() : credits[row]);
            EXPECT_EQ(Choices(opened.origin), 1);
            // The editor's copy is not the image cache's own file, which
            // keeps no credit of its own.
            const auto cached = Settle(ImageCache::ImageDownloader::PrefetchImageAsync(
                service.Url(QStringLiteral("/img/%1.png").arg(id))));
            ASSERT_TRUE(cached.IsCompletedSuccessfully());
            ASSERT_TRUE(cached.Value().has_value());
            // Canonical paths resolve links and relative parts, so two spellings of one file would
            // still count as the same file. If they were the same, a credit or an edit given to
            // the copy would reach the cache too.
            EXPECT_NE(QFileInfo(cached.Value()->FileFullPath()).canonicalFilePath(),
                      QFileInfo(copy.FileFullPath()).canonicalFilePath());
            EXPECT_EQ(cached.Value()->OriginSources, QString());
            if (ownList && row >= 2)
                break;
        }
    }
    // The lists go out with the user's key; no cached answer or picture
    // keeps it.
    EXPECT_EQ(FilesHolding("key-ann"), QStringList());
}

// A photo in the import pipe switches the pick to another kind of answer: the chosen Photo goes
// back through that pipe instead of a downloaded file through the destination.
TEST_F(CommunityImportPagesTest, APhotoWaitingInTheImportPipeComesBackItselfAndNothingIsDownloaded)
{
    // Its id matches no listed photo, so finding "r-title" later proves that the pick replaced
    // this entry and did not just leave it there.
    const auto waiting = std::make_shared<Photo>();
    waiting->set_id(QStringLiteral("placeholder"));
    QuorbelImportBase::QuorbelImportPipe.Write(waiting);
    QuorbelImport* page = Open<QuorbelImport>();
    ASSERT_TRUE(page);
    page->ReworkableBtn->click();
    ASSERT_TRUE(Tiles(page->GridView, reworkable.size()));
    Tap(page->GridView, 1);
    ASSERT_TRUE(Closed());
    ASSERT_TRUE(QuorbelImportBase::QuorbelImportPipe.Any());
    const std::shared_ptr<Photo> back = QuorbelImportBase::QuorbelImportPipe.Read();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id(), "r-title");
    // Reading empties the pipe. It belongs to the base class and not to one page, so an entry left
    // behind would divert the next pick as well.
    EXPECT_FALSE(QuorbelImportBase::QuorbelImportPipe.Any());
    // The destination gets null: a reader expecting a file finds none.
    ASSERT_TRUE(pipe.Any());
    // A pipe object made from the same name sees the same entry. Read without the file type, it
    // can tell an entry that holds nothing from a missing one, which Any() has just ruled out.
    EXPECT_FALSE(IO::Pipe<>(pipe.Name()).Read().has_value());
    EXPECT_EQ(PictureRequests(), 0);

    // With the pipe empty the next pick downloads as usual.
    QuorbelImport* again = Open<QuorbelImport>();
    ASSERT_TRUE(again);
    ASSERT_TRUE(Tiles(again->GridView1, own.size()));
    Tap(again->GridView1, 0);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(ReadFile(pipe.Read().FileFullPath()), PictureOf(own[0].id));
    EXPECT_FALSE(QuorbelImportBase::QuorbelImportPipe.Any());
}

TEST_F(CommunityImportPagesTest, AFailedPickLeavesThePageOpenAndWritesNothing)
{
    // The two failures are chosen by row: row 1 is refused at once, row 2 gets no answer and stays
    // loading until something cancels it.
    service.Route("GET", QStringLiteral("/img/r-title.png"), [](const FakeRequest&) { return FakeAnswer::Json({}, 404); });
    service.Route("GET", QStringLiteral("/img/r-plain.png"), [](const FakeRequest&) { return FakeAnswer::Stall(); });

    // A picture the service does not give (404): one message, its refusal
    // rather than the network's, and the page stays.
    for (const Opened& opened : Pages()) {
        // The routes above spoil Reworkable pictures, so a pick on an own photos page would not
        // fail.
        if (opened.name.contains("own"))
            continue;
        SCOPED_TRACE(opened.name.toStdString());
        // The same words are not shown twice at once: each round starts with none.
        DismissMessages(*launched.app->Window());
        const int messages = Messages(FailureText::ServiceRefused());
        CloudFolderGrid* grid = opened.open(*this);
        ASSERT_TRUE(Tiles(grid, reworkable.size()));
        Tap(grid, 1);
        ASSERT_TRUE(PumpShellUntil([&] { return Messages(FailureText::ServiceRefused()) == messages + 1; }));
        const Quorbel::LoadingControl* loading = nullptr;
        // The table hands back just the grid, so the loading indicator is found through the page
        // in the frame. The desktop page and the panels are different types and need a cast each.
        if (auto* desktop = qobject_cast<QuorbelImport*>(frame->Content()))
            loading = desktop->LoadControl;
        else if (auto* panel = qobject_cast<ImportPhotoOverlayPage*>(frame->Content()))
            loading = panel->LoadControl;
        ASSERT_TRUE(loading);
        EXPECT_TRUE(PumpShellUntil([&] { return !loading->IsVisible(); }));
        EXPECT_TRUE(grid->isEnabled());
        EXPECT_FALSE(pipe.Any());
        EXPECT_TRUE(frame);
        frame->Close();
        ASSERT_TRUE(Closed());
    }

    // A tap on the indicator ends a download that does not come; closing
    // the page ends another.
    const int messages = NetworkMessages();
    ImportReworkablePage* page = Open<ImportReworkablePage>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Tiles(page->GridView, reworkable.size()));
    Tap(page->GridView, 2);
    ASSERT_TRUE(PumpShellUntil([&] { return page->LoadControl->IsVisible(); }));
    EXPECT_FALSE(page->GridView->isEnabled()) << "one pick at a time";
    // Row 0 has a picture the service does give. Were this tap accepted while row 2 is loading,
    // its file would turn up in the pipe during the pause.
    Tap(page->GridView, 0);
    PumpShell(100);
    EXPECT_FALSE(pipe.Any());
    QTest::mouseClick(page->LoadControl, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return !page->LoadControl->IsVisible(); }));
    EXPECT_TRUE(page->GridView->isEnabled());
    // Picking the same row again shows that the cancelled pick left nothing behind that blocks a
    // new one, and it gives the close below a running download to end.
    Tap(page->GridView, 2);
    ASSERT_TRUE(PumpShellUntil([&] { return page->LoadControl->IsVisible(); }));
    page->CloseButton->click();
    ASSERT_TRUE(Closed());
    PumpShell(100);
    EXPECT_FALSE(pipe.Any());
    EXPECT_EQ(NetworkMessages(), messages) << "a cancelled pick says nothing";
}

TEST_F(CommunityImportPagesTest, ANonJsonListingShowsTheListsErrorState)
{
    // The status is 200, so the body alone tells the page that this is no listing.
    service.Route("GET", OwnPath, [](const FakeRequest&) { return FakeAnswer::Raw("<html>maintenance</html>", 200, "text/html"); });
    for (const bool desktop : {true, false}) {
        SCOPED_TRACE(desktop);
        std::shared_ptr<CommunityPhotoList> list;
        CloudFolderGrid* grid = nullptr;
        if (desktop) {
            QuorbelImport* page = Open<QuorbelImport>();
            ASSERT_TRUE(page);
            list = page->DataModel();
            grid = page->GridView1;
        } else {
            ImportMyPhotosPage* page = Open<ImportMyPhotosPage>();
            ASSERT_TRUE(page);
            EXPECT_EQ(TextDirection::WithoutIsolates(page->Username()), "@ann");
            // The panel's list may appear some time after the page opens, while the desktop page
            // has its list at once; hence a wait here and none above.
            ASSERT_TRUE(PumpShellUntil([&] { return page->DataModel() != nullptr; }));
            list = page->DataModel();
            grid = page->GridView1;
        }
        ASSERT_TRUE(list);
        ASSERT_TRUE(PumpShellUntil([&] { return list->States()->NetworkErrorVisibility() == Platform::Visibility::Visible; }));
        EXPECT_EQ(grid->count(), 0);
        frame->Close();
        ASSERT_TRUE(Closed());
    }
}

TEST_F(CommunityImportPagesTest, OneBackPressClosesEachPageWithItsListShown)
{
    for (const Opened& opened : Pages()) {
        SCOPED_TRACE(opened.name.toStdString());
        CloudFolderGrid* grid = opened.open(*this);
        ASSERT_TRUE(grid);
        ASSERT_TRUE(Tiles(grid, opened.name.contains("own") ? own.size() : reworkable.size()));
        // A photo tile is all picture: no line kept for a name under it.
        EXPECT_EQ(grid->iconSize().height(), grid->iconSize().width());
        EXPECT_GT(grid->iconSize().width(), 0);
        BackKeyPressedEventArgs e;
        // Goes through the app model as a real back press does. One press must be enough even on
        // the desktop's Reworkable section, which may not step back to own photos first.
        AppModel::CurrentModel().SendGoBackKey(nullptr, e);
        EXPECT_TRUE(Closed());
        EXPECT_FALSE(pipe.Any());
    }
}

TEST_F(CommunityImportPagesTest, HeaderAndTileSizesFollowTheWidth)
{
    client->SetUser(nullptr);
    // Stands outside any frame, so the one width it learns is the one passed to
    // LayoutRoot_SizeChanged below.
    QuorbelImport page;
    // The expected header is half the width less 2: 600 gives 298. The tiles fit (width - 4(n +
    // 1)) / n for n columns: 600 with four gives 580 / 4 = 145, 480 with three 464 / 3 = 154.6667,
    // 292 with two 280 / 2 = 140, and 200 with one 192.
    struct Case {
        double width, header, tile;
    } const cases[] = {{600, 298, 145}, {200, 98, 192}, {480, 238, 154.6667}, {292, 144, 140}, {100, 48, 92}};
    for (const Case& c : cases) {
        page.LayoutRoot_SizeChanged(c.width);
        EXPECT_DOUBLE_EQ(page.PivotHeaderWidth(), c.header) << c.width;
        EXPECT_NEAR(page.ItemSize(), c.tile, 1e-3) << c.width;
    }
    EXPECT_EQ(TextDirection::WithoutIsolates(page.Username()), "@") << "nobody signed in";

    // A panel that has no width yet still gives its tiles a side.
    ImportMyPhotosPage hidden;
    EXPECT_EQ(hidden.ItemSize(), 280);
}

} // namespace
} // namespace Quorbel::Import
