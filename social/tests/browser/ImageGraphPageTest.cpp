/*
 * Opens ImageGraphPage in a popup frame against a fake service and checks which of its two lists,
 * origins and remixes, it asks for, shows and hands to the photo browser. Answer sets the routes
 * and has to come before Open, since the page starts loading once it is navigated to. The lists
 * fill while the event loop runs, so the tests pump it until a model has rows and is idle.
 */
#include "social/browser/ImageGraphPage.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoGridView.h"
#include "social/browser/PhotoListSource.h"
#include "social/browser/PhotoStrip.h"

#include "api/records/community/Photo.h"
#include "api/tests/lists/SignedInFixture.h"
#include "shell/popups/PopupFrame.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeRequest;
using Testing::LaunchedApp;
using Testing::PumpShellUntil;

// The prefix makes ids such as o0 or r0, from which a test can tell the route a photo came by. A
// count of 0 gives an empty list that is still a success.
nlohmann::json Photos(const char* prefix, int count)
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"id", std::string(prefix) + std::to_string(i)}, {"url", "http://127.0.0.1:9/x.png"}});
    return {{"status", "success"}, {"response", list}};
}

class ImageGraphPageTest : public Testing::SignedInFixture {
protected:
    void Answer(int origins, int remixes)
    {
        // Only offset 0 gets photos. A list asking for more gets an empty page; otherwise it would
        // receive the same ids again. The count is captured by value because the route outlives
        // this call.
        service.Route("GET", "/photos/sources/show/34.json", [origins](const FakeRequest& request) {
            return FakeAnswer::Json(Photos("o", request.QueryValue("offset") == "0" ? origins : 0));
        });
        service.Route("GET", "/photos/relations/show/34.json", [remixes](const FakeRequest& request) {
            return FakeAnswer::Json(Photos("r", request.QueryValue("offset") == "0" ? remixes : 0));
        });
    }
    // An empty count stands for one the service did not send, which is not the same as 0. The
    // result is null if the frame shows something else, so callers assert it.
    ImageGraphPage* Open(std::optional<int> sourcesCount)
    {
        ImageGraphPage::RegisterPageType();
        auto photo = std::make_shared<Photo>();
        photo->set_mainId(QStringLiteral("34"));
        photo->set_sources_count(sourcesCount);
        frame = new PopupFrame;
        frame->ShowOnRoot();
        EXPECT_TRUE(frame->Navigate(ImageGraphPage::PageType, ImageGraphPage::Parameters(photo)));
        return qobject_cast<ImageGraphPage*>(frame->Content());
    }
    // Needs at least one row, so it does not suit a list expected to be empty: it would wait the
    // full three seconds and answer false. A null model answers false too.
    bool Loaded(const ImageGraphPage::PhotoList* model) const
    {
        return PumpShellUntil([&] { return model && model->rowCount() > 0 && !model->IsLoadRunning(); }, 3000);
    }
    // Does not own the frame; it turns null when the frame is destroyed.
    QPointer<PopupFrame> frame;
};

TEST_F(ImageGraphPageTest, IsTitledAfterThePhotosFamily)
{
    const LaunchedApp launched;
    ImageGraphPage* const page = Open(1);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->PageTitle(), "Family");
}

TEST_F(ImageGraphPageTest, AsksForTheRemixesAlwaysAndForTheOriginsUnlessThereAreNone)
{
    // A count of 0 means no model for the origins at all, while a missing count is treated as
    // unknown and asked for. The heading belongs to the remixes and goes away when none came.
    struct Case {
        const char* name;
        std::optional<int> sourcesCount;
        int remixes;
        bool origins;
        bool heading;
    } const cases[] = {
        {"no sources", 0, 3, false, true},
        {"a count not sent", std::nullopt, 2, true, true},
        {"two sources, no remixes", 2, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchedApp launched;
        Answer(2, c.remixes);
        // The service counts on across the cases, so the wait below compares with the count before
        // this page opened.
        const int relationsBefore = service.RequestCount("/photos/relations/show/34.json");
        ImageGraphPage* const page = Open(c.sourcesCount);
        ASSERT_TRUE(page);
        ASSERT_NE(page->RelatedPhotoModel(), nullptr);
        EXPECT_NE(page->Model(), nullptr);
        EXPECT_EQ(page->OriginalSourceModel() != nullptr, c.origins);
        // An idle model alone proves nothing, since it is idle before the load begins too; the
        // request has to have gone out first.
        ASSERT_TRUE(PumpShellUntil(
            [&] { return service.RequestCount("/photos/relations/show/34.json") > relationsBefore
                         && !page->RelatedPhotoModel()->IsLoadRunning(); },
            3000));
        if (c.origins) {
            EXPECT_TRUE(Loaded(page->OriginalSourceModel()));
        }
        Testing::PumpShell(50);
        EXPECT_EQ(page->RelatedPhotoModel()->rowCount(), c.remixes);
        // isVisibleTo asks for the block's state within the page, whether or not the page itself
        // is on the screen.
        EXPECT_EQ(page->RelatedRemixisBlock->isVisibleTo(page), c.heading);
        EXPECT_EQ(service.LastRequest().QueryValue("include_user"), "true");
    }
}

TEST_F(ImageGraphPageTest, AClickedPhotoIsBrowsedInTheListOfItsGrid)
{
    // RemixGridView shows the origins and SimilarGridView the remixes, as the first ids o0 and r0
    // prove.
    struct Case {
        const char* name;
        PhotoGridView* (*grid)(ImageGraphPage*);
        const char* first;
    } const cases[] = {
        {"origins", [](ImageGraphPage* p) { return p->RemixGridView; }, "o0"},
        {"remixes", [](ImageGraphPage* p) { return p->SimilarGridView; }, "r0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchedApp launched;
        Answer(3, 4);
        ImageGraphPage* const page = Open(3);
        ASSERT_TRUE(page);
        ASSERT_TRUE(Loaded(page->OriginalSourceModel()));
        ASSERT_TRUE(Loaded(page->RelatedPhotoModel()));
        PhotoGridView* const grid = c.grid(page);
        // The click needs a place, and an item that is not laid out yet has no valid rectangle.
        ASSERT_TRUE(PumpShellUntil([&] { return grid->isVisible() && grid->visualRect(grid->model()->index(1, 0)).isValid(); }));
        const QPoint at = grid->visualRect(grid->model()->index(1, 0)).center();
        // An item view takes the mouse on its viewport, so both events go there. The release names
        // no button as still held, as a real one would.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(grid->viewport(), &event);
        }
        // Nothing is pumped after the release, so the click itself has to open the browser.
        auto* browser = qobject_cast<PhotoBrowserPopup*>(launched.Presenter().TopElement());
        ASSERT_TRUE(browser);
        // Row 1 was clicked: the browser gets the grid's whole list and starts at that row, not a
        // list beginning with the clicked photo.
        EXPECT_EQ(browser->CurrentIndex(), 1);
        EXPECT_EQ(browser->Strip().Source()->At(0)->id(), c.first);
        EXPECT_EQ(browser->Strip().Source()->Count(), grid->model()->rowCount());
    }
}

// The browser's Family button opens the page in a popup frame, which the
// session saves while it is open: the photo travels by pipe name, since the
// frame's saved state keeps plain values only.
TEST_F(ImageGraphPageTest, TheBrowsersFamilyButtonHandsThePhotoOnByNameSoItsFrameStateSaves)
{
    const LaunchedApp launched;
    ImageGraphPage::RegisterPageType();
    Answer(1, 2);
    auto photo = std::make_shared<Photo>();
    photo->set_mainId(QStringLiteral("34"));
    photo->set_sources_count(1);
    const QPointer<PhotoBrowserPopup> browser =
        PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(QList<std::shared_ptr<Photo>>{photo}), photo);
    ASSERT_TRUE(PumpShellUntil([&] { return browser && browser->isVisible(); }));
    browser->RelatedPhototsBtn->click();
    ImageGraphPage* page = nullptr;
    PopupFrame* shown = nullptr;
    // The button makes the frame itself, so it has to be searched for among the window's children;
    // one that is not open does not count.
    ASSERT_TRUE(PumpShellUntil([&] {
        for (PopupFrame* each : launched.app->Window()->findChildren<PopupFrame*>())
            if (auto* graph = qobject_cast<ImageGraphPage*>(each->Content()); graph && each->IsOpen()) {
                page = graph;
                shown = each;
            }
        return page != nullptr;
    }));
    ASSERT_TRUE(page->PhotoInfo());
    EXPECT_EQ(page->PhotoInfo()->id(), "34");
    EXPECT_TRUE(Loaded(page->RelatedPhotoModel()));
    EXPECT_NO_THROW(shown->GetNavigationState());
}

} // namespace
} // namespace Quorbel
