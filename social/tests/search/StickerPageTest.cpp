/*
 * Checks the sticker page as the editor uses it and as the community does, with mouse clicks
 * against a fake service. The fixture sets up routes and page types; a test that picks a sticker
 * then calls Open, Loaded and ClickSticker in that order. In the editor a pick goes into
 * StickerChosenPipe and the frame returns to the chooser, while elsewhere it opens the photo
 * browser. The pipe is shared by the tests, so the fixture empties it before and after each one.
 */
#include "social/search/StickerPage.h"

#include "api/records/community/Photo.h"
#include "api/tests/support/FakeHashtags.h"
#include "api/users/SimpleUser.h"
#include "controls/network/NetworkErrorControl.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageRegistry.h"
#include "shell/popups/PopupFrame.h"
#include "shell/tests/window/LanguageScope.h"
#include "shell/tests/window/ShellTestApp.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/hashtags/HashtagPhotoGrid.h"
#include "social/tests/PageFrameFixture.h"
#include "texts/AppResources.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeHashtags;
using Testing::FakeRequest;
using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

// The tests need a page beneath the sticker page to return to. Being a plain Page, it leaves the
// pipe unread, so a test can read the choice itself.
const QString ChooserPage = QStringLiteral("StickerChooserStandIn");

TEST(StickerPage, TilesFillTheGridInColumnsOfAtLeast140)
{
    // The figures fit gaps of 4 before, between and after the columns, with as many columns as
    // keep a tile at 140 or more, but at least one. 1000 takes six: (1000 - 7 * 4) / 6 = 162,
    // where seven would give about 138. 140 takes one and falls below the minimum: 140 - 8 = 132.
    struct Case {
        double width;
        double tile;
    } const cases[] = {{140, 132}, {300, 144}, {360, 174}, {1000, 162}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StickerPage::TileSize(c.width), c.tile) << c.width;
    // One column already needs two gaps, 8 in all, so the result is held at 0 instead of turning
    // negative.
    EXPECT_EQ(StickerPage::TileSize(3), 0) << "a grid narrower than its spacing has no tile";
}

class StickerPageTest : public Testing::PageFrameFixture {
protected:
    StickerPageTest()
    {
        FakeHashtags::AddRoutes(service);
        const QString base = FakeHashtags::Base(service);
        // Both addresses share one handler, so a test tells them apart by the path requested, not
        // by the photos that come back. base is copied into the handler, which runs after this
        // constructor has returned.
        for (const char* path : {"/stickers/card.json", "/users/stickers/show/51.json"})
            service.Route("GET", QString::fromLatin1(path), [base](const FakeRequest& request) {
                nlohmann::json answer = FakeHashtags::TagAnswer(request, FakeHashtags::Tag(), 6, base);
                for (auto& sticker : answer["response"])
                    sticker["type"] = "sticker";
                return FakeAnswer::Json(answer);
            });
        StickerPage::RegisterPageType();
        Platform::PageRegistry::Register<Platform::Page>(ChooserPage);
        Platform::PageRegistry::Register<Platform::Page>(QStringLiteral("ProfilePageNew"));
        StickerPage::StickerChosenPipe().Clear();
    }
    ~StickerPageTest() override
    {
        // One test leaves a value in the pipe on purpose; without this it would outlast that test.
        StickerPage::StickerChosenPipe().Clear();
    }

    QString CardAddress() const { return FakeHashtags::Base(service) + "/stickers/card.json"; }

    // The chooser's place in the frame, then the sticker page over it.
    StickerPage* Open(QVariantMap parameters)
    {
        NewFrame(900, 700);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns a
        // pointer. That pointer is null when the frame ends up holding another kind of page.
        EXPECT_TRUE(frame->Navigate(ChooserPage));
        if (!parameters.contains(QStringLiteral("ContentUrl")))
            parameters.insert(QStringLiteral("ContentUrl"), CardAddress());
        EXPECT_TRUE(frame->Navigate(StickerPage::PageType, parameters));
        return Current();
    }
    StickerPage* Current() const { return qobject_cast<StickerPage*>(frame->Content()); }
    // The QPointer turns null if the page is deleted while the shell is pumped, so the wait fails
    // instead of reading a dead page. Rows and an idle loader are both required, since rows can be
    // there while more are still coming. An empty list counts as not loaded.
    static bool Loaded(QPointer<StickerPage> page)
    {
        return PumpShellUntil([page] {
            return page && page->StickersDataModel() && page->StickersDataModel()->rowCount() > 0
                   && !page->StickersDataModel()->IsLoadRunning();
        }, 5000);
    }
    static void ClickSticker(StickerPage* page, int row)
    {
        // The pump lets the view lay out its tiles before PhotoRect is asked for. The click goes
        // to the viewport, the widget in which an item view receives its mouse events.
        PumpShell(50);
        const QModelIndex index = page->StickerView->model()->index(row, 0);
        QTest::mouseClick(page->StickerView->viewport(), Qt::LeftButton, {}, page->StickerView->PhotoRect(index).center());
    }
};

TEST_F(StickerPageTest, FromTheEditorAStickerGoesBackToTheChooserWithWhereItWasPicked)
{
    struct Case {
        const char* name;
        QVariant showWithUsername;
        const char* source;
    } const cases[] = {
        {"a sticker card of several users", true, "friends_stickers_page"},
        {"one user's stickers", QVariant(), "user_stickers_page"},
        {"several users said no", false, "user_stickers_page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap parameters{{QStringLiteral("IsFromEditor"), true}};
        // An invalid QVariant means the parameter is left out, which must give the same source as
        // an explicit false.
        if (c.showWithUsername.isValid())
            parameters.insert(QStringLiteral("ShowWithUsername"), c.showWithUsername);
        StickerPage* const page = Open(parameters);
        ASSERT_TRUE(Loaded(page));
        EXPECT_FALSE(page->UserButton->isVisible());
        // Taken before the click, as the page may be gone once the chooser is back. The check
        // below compares shared pointers, so the pipe must hand over this very Photo and not an
        // equal copy.
        const std::shared_ptr<Photo> second = page->StickersDataModel()->Items().at(1);
        ClickSticker(page, 1);
        ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == ChooserPage; }));
        const StickerPage::StickerChoice choice = StickerPage::StickerChosenPipe().Read();
        EXPECT_EQ(choice.first, second);
        EXPECT_EQ(choice.second, QString::fromLatin1(c.source));
        EXPECT_TRUE(StickerPage::StickerChosenPipe().IsEmpty());
        frame->Close();
        PumpShell();
    }
}

TEST_F(StickerPageTest, StackedEditorPagesUnwindToTheChooserAfterAPick)
{
    // The user's stickers are headed in the language chosen, not in English.
    const Testing::LanguageScope scope;
    AppResources::SetCulture(QStringLiteral("de"));
    StickerPage* const first = Open({{QStringLiteral("IsFromEditor"), true},
                                     {QStringLiteral("UserInfo"), QVariantMap{{"id", "51"}, {"username", "maker1"}}}});
    ASSERT_TRUE(Loaded(first));
    ASSERT_TRUE(first->UserButton->isVisible());
    QTest::mouseClick(first->UserButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([this] { return Current() && Current()->UserInfo() && Current()->IsFromEditor(); }));
    StickerPage* const stacked = Current();
    EXPECT_EQ(stacked->PageTitle(), QStringLiteral("Sticker"));
    // The chooser and the first sticker page lie beneath the stacked one, so the pick has to go
    // back two steps and not stop at the first sticker page.
    EXPECT_EQ(frame->BackStackDepth(), 2);
    ASSERT_TRUE(Loaded(stacked));
    // The pictures of the first page may still be coming in; the stickers
    // asked for last are that user's.
    QString asked;
    for (const FakeRequest& request : service.Requests())
        if (!request.Path.startsWith(QStringLiteral("/img/")))
            asked = request.Path;
    EXPECT_EQ(asked, QStringLiteral("/users/stickers/show/51.json"));

    ClickSticker(stacked, 0);
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == ChooserPage; }, 3000));
    const StickerPage::StickerChoice choice = StickerPage::StickerChosenPipe().Read();
    EXPECT_EQ(choice.second, QStringLiteral("user_stickers_page"));
    EXPECT_TRUE(StickerPage::StickerChosenPipe().IsEmpty());
}

TEST_F(StickerPageTest, ACommunityStickerPageIsNotBouncedByAStickerLeftForTheEditor)
{
    // Written before the page opens, so a page that took from the pipe without regard to
    // IsFromEditor would find a value waiting.
    StickerPage::StickerChosenPipe().Write({std::make_shared<Photo>(), QStringLiteral("user_stickers_page")});
    const QPointer<StickerPage> page = Open({{QStringLiteral("ShowWithUsername"), true}});
    ASSERT_TRUE(Loaded(page));
    // Leaves time for an unwanted return to the chooser; a check straight after loading could pass
    // before it happened.
    PumpShell(100);
    EXPECT_EQ(frame->CurrentSourcePageType(), StickerPage::PageType);
    EXPECT_FALSE(StickerPage::StickerChosenPipe().IsEmpty()) << "the editor's value is not the page's to take";
}

TEST_F(StickerPageTest, OutsideTheEditorAStickerOpensTheBrowserAndTheUserTheProfile)
{
    StickerPage* const page = Open({{QStringLiteral("UserInfo"), QVariantMap{{"id", "51"}, {"username", "maker1"}}}});
    ASSERT_TRUE(Loaded(page));
    const std::shared_ptr<Photo> third = page->StickersDataModel()->Items().at(2);
    ClickSticker(page, 2);
    PhotoBrowserPopup* browser = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] {
        const auto popups = launched.app->Window()->findChildren<PhotoBrowserPopup*>();
        browser = popups.isEmpty() ? nullptr : popups.first();
        return browser != nullptr;
    }, 3000));
    EXPECT_EQ(browser->CurrentPhoto(), third);
    EXPECT_TRUE(StickerPage::StickerChosenPipe().IsEmpty());
    // deleteLater only queues the deletion, so the shell is pumped before the next click on the
    // page underneath.
    browser->deleteLater();
    PumpShell();

    QTest::mouseClick(page->UserButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == QLatin1String("ProfilePageNew"); }));
    EXPECT_EQ(frame->CurrentParameter().toMap().value(QStringLiteral("UserId")).toString(), QStringLiteral("51"));
}

TEST_F(StickerPageTest, TheServiceUnreachableShowsTheErrorBar)
{
    // Takes the place of the fixture's answer for this path, and has to come before Open, whose
    // navigation leads to the request.
    service.Route("GET", QStringLiteral("/stickers/card.json"), [](const FakeRequest&) { return FakeAnswer::Drop(); });
    StickerPage* const page = Open({});
    ASSERT_TRUE(PumpShellUntil([page] { return page->StickersError->isVisible(); }, 5000));
    EXPECT_EQ(page->StickersDataModel()->rowCount(), 0);
}

} // namespace
} // namespace Quorbel
