/*
 * Runs the profile page inside the real home page and shell against a fake service, for the
 * signed-in user, for other users and for users who cannot be had. The fixture's helpers sign in,
 * open a profile and wait until both of its lists, posts and collections, have loaded; the tests
 * then click the page's own widgets. Results are read from the service's request log, from the
 * widgets and from named pipes, through which the page exchanges records and pictures with other
 * pages. Those pipes, the connectivity probe and the request settings belong to the process, so a
 * test that changes them has to put them back.
 */
#include "social/profile/ProfilePageNew.h"
#include "social/tests/GoToTopExpectations.h"
#include "texts/TextDirection.h"
#include "tests/support/NoIconTheme.h"
#include "tests/support/TextContrast.h"

#include "api/answers/FailureText.h"
#include "api/client/ClientHooks.h"
#include "api/client/MerovantSettings.h"
#include "api/records/community/ProfilePhotoDataModel.h"
#include "api/records/community/StasheryItem.h"
#include "api/requests/RequestController.h"
#include "api/tests/support/FakeFeed.h"
#include "api/tests/support/FakePhotoDetails.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/users/User.h"
#include "platform/ui/ButtonAccessibility.h"
#include "platform/tests/ui/ScreenReaderReach.h"
#include "platform/ui/CoveredAccessibility.h"
#include "controls/lists/RefreshableListView.h"
#include "controls/network/NetworkErrorControl.h"
#include "controls/network/PageNetworkErrorBar.h"
#include "core/tests/support/HeldPort.h"
#include "controls/tests/support/AdColumnExpectations.h"
#include "controls/popups/ChoosePicNew.h"
#include "controls/tests/support/FakePhotoChooser.h"
#include "core/files/WFile.h"
#include "api/records/editor/ToolItem.h"
#include "shell/popups/PopupFrame.h"
#include "shell/tests/window/LanguageScope.h"
#include "shell/widgets/LoadingControl.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoStrip.h"
#include "social/profile/UserPhotoWithDetailsPopup.h"
#include "social/share/ForcedShareToQuorbelPopup.h"
#include "shell/widgets/VectorResource.h"
#include "home/tests/HomePageFixture.h"
#include "social/collections/AddEditStasheryEditor.h"
#include "social/collections/StasheryListModel.h"
#include "social/details/AddEditStasheryPopup.h"
#include <QApplication>
#include <QLineEdit>
#include "social/profile/ProfileItemSizes.h"
#include "texts/AppResources.h"
#include "social/profile/UserConverterFunctions.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace Quorbel::Testing {
namespace {

// Where a widget stands within the page.
QRect AreaIn(const QWidget& page, const QWidget& widget)
{
    // Maps the widget's origin into the page's coordinates, so widgets with different parents can
    // be tested for overlap.
    return {widget.mapTo(&page, QPoint()), widget.size()};
}

// The profile page inside the real home page and shell, against the fake's
// people; the pages it opens are recorded by name.
class ProfilePageNewTest : public HomePageFixture {
protected:
    // These names are registered as RecordingPage, so a navigation to one of them succeeds and
    // leaves its parameter to be read, without the real page having to run.
    static inline const QStringList OpenedPages{"FollowersFollowingPage", "UserStasheryPage",
                                                "ProfileSettingsPageNew", "SettingsPage", "StickerPage"};

    void SetUp() override
    {
        // Set before the base fixture runs, so whatever reads the assets' place during set-up or
        // launch already finds it; it is unset again after the base has been torn down.
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        HomePageFixture::SetUp();
        FakeProfiles::AddRoutes(service);
        ProfilePageNew::RegisterPageType();
        for (const QString& type : OpenedPages)
            Platform::PageRegistry::Register<RecordingPage>(type);
    }

    void TearDown() override
    {
        // Named pipes outlive the page. A value left in one would be picked up by the next test's
        // page when it is activated, for instance as a reload or a publishing popup nobody asked
        // for.
        for (const QString& name : {ProfilePageNew::PhotoDetailsChangedPipeName, ProfilePageNew::StasheryBackPipeName,
                                   ProfilePageNew::UserInfoPipeName, ProfilePageNew::StasheryDataPipeName,
                                   ProfilePageNew::CutoutPipeName, ProfilePageNew::ChoosePicPipeName,
                                   ProfilePageNew::CoverPipeName,
                                   UserPhotoWithDetailsPopup::UserInfoPipeName})
            IO::Pipe<>(name).Clear();
        HomePageFixture::TearDown();
        qunsetenv("QUORBEL_ASSETS");
    }

    // Whether the label as drawn has ink of the followed state's colour.
    static bool HasAccentInk(QWidget* label)
    {
        // Looks for one pixel with red above 200, green below 120 and blue from 101 to 189. White
        // fails on green and black on red, so neither background nor plain text counts, and a
        // single hit is enough because thin letters have few pixels of full colour.
        const QImage drawn = label->grab().toImage();
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor ink = drawn.pixelColor(x, y);
                if (ink.red() > 200 && ink.green() < 120 && ink.blue() > 100 && ink.blue() < 190)
                    return true;
            }
        return false;
    }

    // The collection editor popup now shown, if any.
    static AddEditStasheryPopup* ShownStasheryEditor()
    {
        // Searches the widgets of the whole application, since the popup is not a child of the
        // page. A hidden editor from before is passed over.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* shown = qobject_cast<AddEditStasheryPopup*>(widget); shown && shown->isVisible())
                return shown;
        return nullptr;
    }

    // Signed in, the home page's profile tab with both lists loaded.
    ProfilePageNew* OwnProfile()
    {
        // Signing in comes before the launch, so the home page starts with the account known.
        // Returns null if the tab's frame holds some other page; the wait for the lists has a time
        // limit and reports nothing itself.
        SignIn();
        HomePage* const home = LaunchHome();
        // The home opens on the tab shown last, and a click on the tab shown
        // is a second tap, which reloads the profile (and the signed-in
        // record) under the test.
        if (home->SelectedTab() != HomePageTab::Profile)
            home->TabButton(HomePageTab::Profile)->click();
        auto* const page = dynamic_cast<ProfilePageNew*>(home->SectionFrame(HomePageTab::Profile)->Content());
        if (page)
            WaitForLists(page);
        return page;
    }

    // Another profile opened in the root frame as other pages open it.
    ProfilePageNew* Open(const QVariantMap& parameters)
    {
        // Launches only when no app runs, so a second call in the same test opens its page on top
        // of the first in the same root frame.
        if (!app)
            LaunchHome();
        Root()->Navigate(QString::fromLatin1(ProfilePageNew::PageType), parameters);
        auto* const page = qobject_cast<ProfilePageNew*>(Root()->Content());
        // The result of the wait is dropped: if the name does not come, the page is returned all
        // the same after the time limit. Tests of users who cannot be had therefore navigate by
        // themselves.
        if (page)
            PumpUntil([page] { return page->UserInfo() && !page->UserInfo()->name().isEmpty(); });
        return page;
    }

    // Signed in, bob's profile with both lists loaded.
    ProfilePageNew* Bobs()
    {
        // Signs in before opening, so the page knows its viewer from the start and can offer what
        // a signed-in user may do with another's profile.
        SignIn();
        ProfilePageNew* const page = Open({{"UserId", "u-bob"}});
        if (page)
            WaitForLists(page);
        return page;
    }

    static void WaitForLists(ProfilePageNew* page)
    {
        // Both lists are idle before their first request as well as after it, so the sum of rows
        // must also be above zero. For a user with neither posts nor collections that does not
        // happen and the call runs to its time limit, so such tests wait for the empty state
        // instead.
        PumpUntil([page] {
            return page->PhotoModel() && page->StasheryModel() && !page->PhotoModel()->ItemsLoading() &&
                   !page->StasheryModel()->ItemsLoading() &&
                   page->StasheryModel()->rowCount() + page->PhotoModel()->rowCount() > 0 &&
                   !page->ProgressRingCtrl->isVisibleTo(page);
        });
    }

    QStringList VisibleEntries(ProfilePageNew* page)
    {
        // The menu is opened by a real click because its entries are fitted to the user at that
        // point; reading the actions without it could show the state of an earlier opening. Tests
        // that trigger an entry call this first for the same reason.
        QTest::mouseClick(page->btnMoreActions, Qt::LeftButton);
        QStringList shown;
        for (QAction* const action : page->moreActionsFlyout->actions())
            if (action->isVisible())
                shown << action->objectName();
        page->moreActionsFlyout->hide();
        return shown;
    }
};

// The two lists address the same user differently: posts by id, collections as "me". The zero
// count for the id path makes sure the collections are not asked for a second time in the other
// form.
TEST_F(ProfilePageNewTest, TheOwnProfileInTheHomeTabAsksForItsPostsByIdAndItsCollectionsAsMe)
{
    ProfilePageNew* const page = OwnProfile();
    ASSERT_TRUE(page);
    ASSERT_EQ(service.RequestCount(QStringLiteral("/users/photos/stickers/show/u-ann.json")), 1);
    const FakeRequest posts = service.RequestsTo(QStringLiteral("/users/photos/stickers/show/u-ann.json")).first();
    EXPECT_EQ(posts.QueryValue(QStringLiteral("photos_limit")), QStringLiteral("30"));
    EXPECT_EQ(posts.QueryValue(QStringLiteral("photos_offset")), QStringLiteral("0"));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/streams/show/me.json")), 1);
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/streams/show/u-ann.json")), 0);
    EXPECT_EQ(page->PhotoModel()->rowCount(), 5);
    EXPECT_EQ(page->txtName->text(), QStringLiteral("Ann Lee"));
    EXPECT_TRUE(page->btnDiscover->isVisibleTo(page));
    EXPECT_FALSE(page->btnFollow->isVisibleTo(page));
    EXPECT_TRUE(page->ownProfileElement->isVisibleTo(page));
    EXPECT_EQ(page->mainView->model(), page->PhotoModel()) << "the posts tab is selected at first";
}

TEST_F(ProfilePageNewTest, TheHeadersActionsDrawTheirIconsWithoutAnIconThemeAndEveryTextReads)
{
    // In force until the test ends, so an icon that draws here must come from the program itself
    // and not from the desktop's theme.
    const NoIconTheme noTheme;
    ProfilePageNew* const page = OwnProfile();
    ASSERT_TRUE(page);
    page->window()->resize(1280, 800);
    for (const QPushButton* button : {page->btnDiscover, page->btnCutOut, page->btnMoreActions}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(button->isVisibleTo(page));
        EXPECT_TRUE(IconDraws(button->icon()));
        EXPECT_FALSE(button->toolTip().isEmpty());
    }
    // A graphics effect on the page changes the colours as drawn, so the contrast is measured only
    // after it has been taken off.
    ASSERT_TRUE(PumpUntil([page] { return !page->graphicsEffect(); }));
    // The condition is never true, so this simply runs the event loop for 200 milliseconds and
    // lets the remaining drawing finish.
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    // Compared with an empty list instead of checking for emptiness, so a failure prints the texts
    // that cannot be read.
    EXPECT_EQ(UnreadableTexts(*page), std::vector<std::string>());
}

TEST_F(ProfilePageNewTest, PostsFillFourColumnsOfAWideListAndThreeOfANarrowerOne)
{
    ProfilePageNew* const page = OwnProfile();
    ASSERT_TRUE(page);
    // Two items lie in the same row when their tops are equal. With four columns item 3 is level
    // with item 0 and item 4 lies lower; with three columns that holds for items 2 and 3. Five
    // posts are just enough to see the break in both layouts.
    const auto rowOf = [page](int item) { return page->mainView->visualRect(page->PhotoModel()->index(item)).top(); };
    // As first shown, before anyone resized anything.
    const int first = page->mainView->visualRect(page->PhotoModel()->index(0)).width();
    // Items are whole pixels wide, so the computed width is cut to an integer before the
    // comparison, here and after the resizes.
    EXPECT_EQ(first, static_cast<int>(ProfileItemSizes{}.ForWidth(page->mainView->viewport()->width()).ItemsWidth))
        << "viewport " << page->mainView->viewport()->width();
    // Three columns lie below the window's smallest size, which is lifted
    // to reach them.
    page->window()->setMinimumSize(0, 0);
    // Goes from wide to narrow and back to wide, so a layout that adapts in one direction only is
    // noticed.
    for (const auto& [width, columns] : {std::pair{1100, 4}, std::pair{700, 3}, std::pair{1300, 4}}) {
        page->window()->resize(width, 800);
        PumpShortly();
        ASSERT_EQ(page->PhotoModel()->rowCount(), 5);
        EXPECT_EQ(rowOf(columns - 1), rowOf(0)) << width;
        EXPECT_GT(rowOf(columns), rowOf(0)) << width;
        EXPECT_EQ(page->mainView->visualRect(page->PhotoModel()->index(0)).width(),
                  static_cast<int>(page->ItemSizes().ItemsWidth));
    }
}

TEST_F(ProfilePageNewTest, TheGoToTopButtonShowsWhileScrollingBackUpThroughThePosts)
{
    ProfilePageNew* const page = OwnProfile();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->PhotoModel()->rowCount(), 5);
    // A window short enough for the posts to scroll.
    page->window()->setMinimumSize(0, 0);
    page->window()->resize(700, 460);
    QScrollBar* const bar = page->mainView->verticalScrollBar();
    // The helper scrolls down and back up, so the list needs some range to move in; a range below
    // six steps would leave no room for that.
    ASSERT_TRUE(PumpUntil([bar] { return bar->maximum() >= 6; })) << bar->maximum();
    ExpectGoToTopFollowsTheList(*page->mainView, *page->BtnBorder, *page->listHolder);
}

// Walks the road of a sign-in made on the profile tab itself: the login page stands there first
// and the profile takes its place when the login reports success.
TEST_F(ProfilePageNewTest, SigningInOnTheProfileTabShowsPostsSizedToTheList)
{
    HomePage* const home = LaunchHome();
    home->TabButton(HomePageTab::Profile)->click();
    auto* const login = dynamic_cast<FakeLoginPage*>(home->findChild<Platform::Frame*>(QStringLiteral("LoginFrame"))->Content());
    ASSERT_TRUE(login && login->completed);
    // The account is signed in before the login page reports it, so whoever handles the event
    // finds the user already there.
    SignIn();
    LoginStateEventArgs signedIn;
    signedIn.Success = true;
    login->completed(signedIn);
    auto* const page = dynamic_cast<ProfilePageNew*>(home->SectionFrame(HomePageTab::Profile)->Content());
    ASSERT_TRUE(page);
    WaitForLists(page);
    PumpShortly();
    // The page is made while the login page is in view, so its items could be sized before the
    // list has its real width. The drawn width is compared with the one computed from the viewport
    // as it now is.
    const int shown = page->mainView->visualRect(page->PhotoModel()->index(0)).width();
    EXPECT_EQ(shown, static_cast<int>(ProfileItemSizes{}.ForWidth(page->mainView->viewport()->width()).ItemsWidth))
        << "viewport " << page->mainView->viewport()->width();
}

TEST_F(ProfilePageNewTest, TheTabFollowsASignInOrSignOutThatDidNotGoThroughIt)
{
    // As the user an earlier run signed in is read once the home page shows,
    // and as a sign-out that is not the profile menu's ends the session.
    HomePage* const home = LaunchHome();
    home->TabButton(HomePageTab::Profile)->click();
    const Platform::Frame* const login = home->findChild<Platform::Frame*>(QStringLiteral("LoginFrame"));
    const Platform::Frame* const profile = home->SectionFrame(HomePageTab::Profile);
    ASSERT_TRUE(login && login->isVisibleTo(home));
    // Unlike the login page's road above, no completion event is raised here, so the tab has to
    // notice the changed account by itself.
    SignIn();
    ASSERT_TRUE(PumpUntil([&] { return profile->isVisibleTo(home); }));
    auto* const page = dynamic_cast<ProfilePageNew*>(profile->Content());
    ASSERT_TRUE(page);
    EXPECT_TRUE(PumpUntil([page] { return page->txtName->text() == QLatin1String("Ann Lee"); }));
    WaitForLists(page);
    // One request shows that the change of account made the profile once and did not load it again
    // when the tab switched over.
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/photos/stickers/show/u-ann.json")), 1);
    Settle(client->LogOutAsync());
    EXPECT_TRUE(PumpUntil([&] { return login->isVisibleTo(home) && !profile->isVisibleTo(home); }));
}

TEST_F(ProfilePageNewTest, AnUnreachableServiceShowsTheNoNetworkBarAndItsRetryLoadsOnceItAnswers)
{
    // The program's own bar, which stands over the list alone.
    PageNetworkErrorBar::Install();
    Platform::CoveredAccessibility::Install();
    // Pins the answer about connectivity, so the outcome does not depend on the network of the
    // machine that runs the test.
    Merovant::SetConnectivityProbe([] { return true; });
    // The user's record, the posts and the collections all fail together. With one of them still
    // answering, part of the page could load and the retry would prove less.
    for (const char* prefix : {"/users/show/", "/users/photos/stickers/show/", "/users/streams/show/"})
        service.RoutePrefix("GET", QString::fromLatin1(prefix), [](const FakeRequest&) { return FakeAnswer::Drop(); });
    SignIn();
    HomePage* const home = LaunchHome();
    home->TabButton(HomePageTab::Profile)->click();
    auto* const page = dynamic_cast<ProfilePageNew*>(home->SectionFrame(HomePageTab::Profile)->Content());
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([page] { return page->BasePageNetworkErrorControl->isVisibleTo(page); }));
    EXPECT_EQ(page->PhotoModel()->rowCount(), 0);
    // The bar stands in the list's place: a screen reader is not offered the
    // list under it, until the list has come.
    EXPECT_FALSE(OfferedToScreenReader(*page->mainView));
    EXPECT_TRUE(OfferedToScreenReader(*page->BasePageNetworkErrorControl));

    // Puts the working routes back in place of the dropped ones; the page knows nothing of it
    // until it is asked to reload.
    FakeProfiles::AddRoutes(service);
    // What the bar's retry does.
    page->Model()->Reload();
    ASSERT_TRUE(PumpUntil([page] { return page->PhotoModel()->rowCount() == 5; }));
    EXPECT_FALSE(page->BasePageNetworkErrorControl->isVisibleTo(page));
    EXPECT_TRUE(OfferedToScreenReader(*page->mainView));
    EXPECT_TRUE(PumpUntil([page] { return page->txtName->text() == QLatin1String("Ann Lee"); }))
        << "the retry reloads the user too";
    Merovant::SetConnectivityProbe({});
}

// The own profile does not wait for its record's reload: while the service
// does not answer it, the signed-in user's record shows, both lists come,
// and what the page hands on is that record, never a stand-in.
TEST_F(ProfilePageNewTest, TheOwnProfileShowsTheSignedInRecordAndItsListsWhileItsRecordHangs)
{
    SignIn();
    const QString show = QStringLiteral("/users/show/u-ann.json");
    // Stalled after signing in, so the account's stored record is there and just the page's own
    // reload of it hangs.
    service.Fail(show, FakeAnswer::Stall());
    HomePage* const home = LaunchHome();
    home->TabButton(HomePageTab::Profile)->click();
    auto* const page = dynamic_cast<ProfilePageNew*>(home->SectionFrame(HomePageTab::Profile)->Content());
    ASSERT_TRUE(page);
    // Waits for the rows themselves and not through WaitForLists, which also wants the progress
    // ring gone; here one request is still open.
    ASSERT_TRUE(PumpUntil([page] {
        return page->PhotoModel() && page->StasheryModel() && page->PhotoModel()->rowCount() == 5
               && page->StasheryModel()->rowCount() > 0;
    }));
    // Without this the test could pass because the page had not asked for the record at all.
    EXPECT_GE(service.RequestCount(show), 1) << "the record was asked for";
    EXPECT_TRUE(page->ShowsUser());
    EXPECT_EQ(page->txtName->text(), QStringLiteral("Ann Lee"));
    EXPECT_TRUE(page->findChild<QWidget*>("ProfileHeader")->isVisibleTo(page));
    QTest::mouseClick(page->toFollowers, Qt::LeftButton);
    // The click puts the shown user into this pipe for the followers page. That page is replaced
    // by a recorder, which leaves the pipe unread, so the test can take the record out itself.
    const std::shared_ptr<User> handed = IO::Pipe<std::shared_ptr<User>>(ProfilePageNew::UserInfoPipeName).Read();
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->name(), QStringLiteral("Ann Lee"));
}

// While the posts load, the loading veil lies over the list alone: the
// header and the tabs stay in sight and take clicks.
TEST_F(ProfilePageNewTest, WhileThePostsLoadTheHeaderAndTabsStayInReach)
{
    SignIn();
    // Only the posts hang. The user's record still comes, so the header has something to show
    // while the list is loading.
    service.Fail(QStringLiteral("/users/photos/stickers/show/u-ann.json"), FakeAnswer::Stall());
    HomePage* const home = LaunchHome();
    home->TabButton(HomePageTab::Profile)->click();
    auto* const page = dynamic_cast<ProfilePageNew*>(home->SectionFrame(HomePageTab::Profile)->Content());
    ASSERT_TRUE(page);
    LoadingControl* veil = nullptr;
    // The page holds more than one loading control, so the search keeps one that is both visible
    // within the page and switched on, and waits until the header is there too.
    ASSERT_TRUE(PumpUntil([&] {
        for (LoadingControl* const shown : page->findChildren<LoadingControl*>())
            if (shown->isVisibleTo(page) && shown->IsVisible())
                veil = shown;
        return veil != nullptr && page->findChild<QWidget*>("ProfileHeader")->isVisibleTo(page);
    }));
    for (const QWidget* const kept :
         {page->findChild<QWidget*>("ProfileHeader"), static_cast<QWidget*>(page->rbPosts),
          static_cast<QWidget*>(page->rbSaved)}) {
        ASSERT_TRUE(kept);
        // Compares areas and not visibility, as a widget beneath the veil would still count as
        // visible although it could not be clicked.
        EXPECT_FALSE(AreaIn(*page, *veil).intersects(AreaIn(*page, *kept)))
            << kept->objectName().toStdString() << " lies under the loading veil";
    }
}

// A paged list asks for its first page when its view lays it out; the own
// profile made behind another home tab (a sign-in while explore shows) asks
// without being shown, and showing it later adds nothing twice.
TEST_F(ProfilePageNewTest, TheOwnProfileBehindAnotherTabAsksForItsPostsUnshown)
{
    HomePage* const home = LaunchHome();
    // Explore is in front when the account signs in, so the profile is made in a frame that is not
    // on screen and its view gets no layout that would ask for the first page.
    home->TabButton(HomePageTab::Explore)->click();
    SignIn();
    auto* const page = dynamic_cast<ProfilePageNew*>(home->SectionFrame(HomePageTab::Profile)->Content());
    ASSERT_TRUE(page);
    const QString posts = QStringLiteral("/users/photos/stickers/show/u-ann.json");
    ASSERT_TRUE(PumpUntil([&] { return page->PhotoModel() && page->PhotoModel()->rowCount() == 5; }));
    EXPECT_FALSE(page->mainView->isVisible());
    // Together with the row counts after the tab is shown, this tells apart one early load from a
    // second one that would append the same five posts and make ten.
    EXPECT_EQ(service.RequestCount(posts), 1);
    home->TabButton(HomePageTab::Profile)->click();
    ASSERT_TRUE(PumpUntil([page] { return page->mainView->isVisible(); }));
    WaitForLists(page);
    EXPECT_EQ(page->PhotoModel()->rowCount(), 5);
    EXPECT_EQ(page->mainView->model()->rowCount(), 5);
}

// The posts list's failure reads in the failure's own words, each retry
// saying what that one met, and the last retry brings the posts.
TEST_F(ProfilePageNewTest, APostsListThatFailsSaysWhyAndItsRetryBringsThePosts)
{
    Merovant::SetConnectivityProbe([] { return true; });
    // A shared_ptr made from null still calls its deleter when it goes out of scope, so the probe
    // is reset even where an assertion leaves the test early.
    const std::shared_ptr<void> probe(nullptr, [](void*) { Merovant::SetConnectivityProbe({}); });
    const RequestSettings usual = RequestSettings::Current();
    // The program's own bar over the page.
    PageNetworkErrorBar::Install();
    const std::shared_ptr<void> installed(nullptr, [](void*) { BasePage::SetNetworkErrorBarMaker({}); });
    const QString posts = QStringLiteral("/users/photos/stickers/show/u-ann.json");
    struct Case {
        const char* name;
        // Prepares the next answer and nothing more. The request itself is started afterwards by
        // the sign-in or by a click on Retry.
        std::function<void()> fail;
        QString said;
    } const cases[] = {
        {"500", [&] { service.Fail(posts, *FakeCommunityService::FailureOf("500"), 1); }, FailureText::ServiceFailed()},
        {"malformed JSON", [&] { service.Fail(posts, FakeAnswer::Raw(R"({"response": {"phot)"), 1); },
         FailureText::Unreadable()},
        {"no posts in the answer", [&] { service.Fail(posts, FakeAnswer::Raw(R"({"status": "success"})"), 1); },
         FailureText::Unreadable()},
        {"no answer in time",
         [&] {
             RequestSettings settings = RequestSettings::Current();
             // Shortened to 300 milliseconds so that the stalled request times out within the
             // test's own wait. The usual settings are put back at the end of the case.
             settings.TransferTimeoutMs = 300;
             RequestSettings::SetCurrent(settings);
             service.Fail(posts, FakeAnswer::Stall(), 1);
         },
         FailureText::TimedOut()},
    };
    // Signed in on another tab, so that the click on the profile's opens it
    // and is no second tap (which reloads).
    HomePage* const home = LaunchHome();
    home->TabButton(HomePageTab::Explore)->click();
    ProfilePageNew* page = nullptr;
    NetworkErrorControl* bar = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the request it is meant for; the failures are set for one answer, so
        // a later request finds the working route again.
        c.fail();
        // The page does not exist until the first failure is in place, since making it earlier
        // would load the posts without trouble and leave no bar to retry from.
        if (!page) {
            SignIn();
            home->TabButton(HomePageTab::Profile)->click();
            page = dynamic_cast<ProfilePageNew*>(home->SectionFrame(HomePageTab::Profile)->Content());
            ASSERT_TRUE(page);
            bar = qobject_cast<NetworkErrorControl*>(page->BasePageNetworkErrorControl);
            ASSERT_TRUE(bar);
        } else {
            QTest::mouseClick(bar->RetryButton, Qt::LeftButton);
        }
        // Waits for the text as well as the bar, because after a retry the bar may still stand
        // there for a moment with the words of the failure before.
        ASSERT_TRUE(PumpUntil([&] { return bar->isVisibleTo(page) && bar->NoNetworkTextBlock->text() == c.said; }))
            << bar->NoNetworkTextBlock->text().toStdString();
        EXPECT_TRUE(bar->RetryButton->isVisibleTo(page));
        // It stands over the list alone: the header above it, the stored
        // record among it, stays in sight.
        const QWidget* const header = page->findChild<QWidget*>("ProfileHeader");
        ASSERT_TRUE(header);
        EXPECT_TRUE(header->isVisibleTo(page));
        EXPECT_FALSE(AreaIn(*page, *bar).intersects(AreaIn(*page, *header))) << "the failure covers the header";
        // Undoes the short time limit before the next request, so the following case fails for its
        // own reason and the last retry gets its full time.
        RequestSettings::SetCurrent(usual);
    }
    // No failure is waiting now, so this retry meets the normal route and has to bring the five
    // posts.
    QTest::mouseClick(bar->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([page] { return page->PhotoModel()->rowCount() == 5; }));
    EXPECT_FALSE(bar->isVisibleTo(page));
}

TEST_F(ProfilePageNewTest, AnotherProfileIsAskedForByIdElseByItsUserNameAsOneSegment)
{
    SignIn();
    struct Case {
        QVariantMap parameters;
        QByteArray target;
        QString name;
    };
    // The id wins when both are given. A user name is escaped as a single path segment, so "dan
    // smith" is sent as dan%20smith.
    const QList<Case> cases{
        {{{"UserId", "u-bob"}}, "/users/show/u-bob.json", "Bob Marsh"},
        {{{"Username", "dan smith"}}, "/users/show/dan%20smith.json", "Dan Smith"},
        {{{"UserId", "u-bob"}, {"Username", "dan smith"}}, "/users/show/u-bob.json", "Bob Marsh"},
    };
    for (const Case& c : cases) {
        // The log runs through the whole test, so the requests of this case are those from this
        // index on.
        const qsizetype before = service.Requests().size();
        ProfilePageNew* const page = Open(c.parameters);
        ASSERT_TRUE(page);
        QByteArrayList targets;
        // Ann's own record is also fetched by the shell and is left out. The raw target is
        // compared because it keeps the escaping, and the query is cut off at the question mark.
        for (qsizetype i = before; i < service.Requests().size(); ++i)
            if (service.Requests().at(i).Path.startsWith(QLatin1String("/users/show/")) &&
                !service.Requests().at(i).Path.contains(FakeSignIn::UserId))
                targets << service.Requests().at(i).RawTarget.split('?').first();
        // Compares the whole list, so a second request for the same user, or one by name beside
        // the one by id, fails as well.
        EXPECT_EQ(targets, QByteArrayList{c.target}) << c.target.constData();
        EXPECT_EQ(page->txtName->text(), c.name);
        EXPECT_TRUE(page->btnFollow->isVisibleTo(page));
        EXPECT_FALSE(page->btnDiscover->isVisibleTo(page));
        EXPECT_FALSE(page->ownProfileElement->isVisibleTo(page));
    }
}

TEST_F(ProfilePageNewTest, AnotherProfilesCollectionsAreAskedForByItsId)
{
    ProfilePageNew* const page = Bobs();
    ASSERT_TRUE(page);
    // For another user both lists go by the id, unlike the own profile, whose collections are
    // asked for as "me".
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/streams/show/u-bob.json")), 1);
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/photos/stickers/show/u-bob.json")), 1);
    // Bob's two stickers count as posts although his record says none.
    EXPECT_EQ(page->UserInfo()->Stickers_public_count(), 2);
}

TEST_F(ProfilePageNewTest, WhoseProfileItIsComparesIdAndUserNameExactly)
{
    SignIn();
    LaunchHome();
    struct Case {
        QString id, name;
        bool self;
    };
    // Either match is enough: u-bob with the name ann counts as the own profile. Case matters in
    // both, so U-ANN and Ann do not match, and an empty value matches nobody.
    const QList<Case> cases{{"u-ann", "", true},   {"", "ann", true},      {"u-bob", "ann", true},
                            {"u-bob", "bob", false}, {"U-ANN", "", false}, {"", "Ann", false}};
    // Built directly and not opened in a frame, since SetUser and the signed-in account are all
    // the answer depends on.
    ProfilePageNew page;
    for (const Case& c : cases) {
        page.SetUser(c.id, c.name);
        EXPECT_EQ(page.IsSelfUser(), c.self) << c.id.toStdString() << " / " << c.name.toStdString();
    }
    Settle(client->LogOutAsync());
    // The same values that matched while ann was signed in must stop matching now, so the answer
    // follows the account and is not kept from before.
    page.SetUser(QStringLiteral("u-ann"), QStringLiteral("ann"));
    EXPECT_FALSE(page.IsSelfUser()) << "nobody is signed in";
}

TEST_F(ProfilePageNewTest, TheFollowButtonWearsTheLookOfTheFollowFlag)
{
    SignIn();
    // This record carries no follow flag. The page must treat that as not following and show the
    // same look as for bob.
    service.Route("GET", QStringLiteral("/users/show/u-eve.json"), [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"id", "u-eve"}, {"username", "eve"}, {"name", "Eve"}});
    });
    struct Case {
        QString id;
        bool following;
    };
    for (const Case& c : QList<Case>{{"u-cleo", true}, {"u-bob", false}, {"u-eve", false}}) {
        ProfilePageNew* const page = Open({{"UserId", c.id}});
        ASSERT_TRUE(page);
        const QString label = c.following ? QStringLiteral("Following") : QStringLiteral("Follow");
        EXPECT_EQ(page->followText->text(), label) << c.id.toStdString();
        EXPECT_EQ(HasAccentInk(page->followText), c.following) << c.id.toStdString();
        EXPECT_EQ(page->followIcon->ResourceName(), c.following ? "PFollowingIcon" : "PFollowIcon");
        EXPECT_TRUE(page->followIcon->HasContent());
        // The style names run against the state: the button wears FollowBtnStyle when the user is
        // followed and FollowingBtnStyle when not. Text and icon names follow the state directly.
        EXPECT_EQ(page->btnFollow->property("StyleKey").toString(), c.following ? "FollowBtnStyle" : "FollowingBtnStyle");
    }
}

TEST_F(ProfilePageNewTest, AClickOnFollowFollowsAndRestylesTheButton)
{
    SignIn();
    ProfilePageNew* const page = Open({{"UserId", "u-bob"}});
    ASSERT_TRUE(page);
    // The label is waited for and then the request is counted, so a button that changes its look
    // without telling the service fails, and so does one that asks twice.
    QTest::mouseClick(page->btnFollow, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return page->followText->text() == QLatin1String("Following"); }));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/following/add/u-bob.json")), 1);
    QTest::mouseClick(page->btnFollow, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return page->followText->text() == QLatin1String("Follow"); }));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/following/remove/u-bob.json")), 1);
}

TEST_F(ProfilePageNewTest, AChangedPhotoReloadsTheProfileOnceOnTheNextActivation)
{
    ProfilePageNew* const page = Bobs();
    ASSERT_TRUE(page);
    const QString show = QStringLiteral("/users/show/u-bob.json");
    const QString posts = QStringLiteral("/users/photos/stickers/show/u-bob.json");
    // Counts are taken after both lists have loaded, so the comparison below sees just what the
    // activations add.
    const int shown = service.RequestCount(show);
    const int listed = service.RequestCount(posts);
    // Another page leaves this flag when a photo has changed. The first activation takes it out
    // and reloads; the second finds the pipe empty and must send nothing.
    IO::Pipe<bool>(ProfilePageNew::PhotoDetailsChangedPipeName).Write(true);
    page->Activat();
    // The reload must be over before the second activation, or that one could be held back by the
    // running reload and not by the emptied pipe.
    ASSERT_TRUE(PumpUntil([&] { return !page->IsRefreshing(); }));
    page->Activat();
    PumpShortly();
    EXPECT_EQ(service.RequestCount(show), shown + 1);
    EXPECT_EQ(service.RequestCount(posts), listed + 1);
    EXPECT_TRUE(IO::Pipe<>(ProfilePageNew::PhotoDetailsChangedPipeName).IsEmpty());
}

TEST_F(ProfilePageNewTest, TwoPullsWhileOneReloadRunsReloadOnce)
{
    ProfilePageNew* const page = Bobs();
    ASSERT_TRUE(page);
    const QString show = QStringLiteral("/users/show/u-bob.json");
    // The answer is held back for 300 milliseconds, so the second pull surely arrives while the
    // first reload is still waiting for the user's record.
    service.Route("GET", show, [this](const FakeRequest&) {
        FakeAnswer answer = FakeAnswer::Json(FakeProfiles::UserRecord(service, QStringLiteral("u-bob")));
        answer.DelayMs = 300;
        return answer;
    });
    const int before = service.RequestCount(show);
    // The list's signal is emitted directly in place of a pull by hand. Both are sent without
    // running the event loop between them.
    emit page->mainView->RefreshRequested(page->mainView, nullptr);
    emit page->mainView->RefreshRequested(page->mainView, nullptr);
    // Checked before any event is handled: the ring has to appear within the call that starts the
    // reload.
    EXPECT_TRUE(page->ProgressRingCtrl->isVisibleTo(page));
    ASSERT_TRUE(PumpUntil([&] { return !page->IsRefreshing(); }));
    EXPECT_EQ(service.RequestCount(show), before + 1);
    EXPECT_FALSE(page->ProgressRingCtrl->isVisibleTo(page));
}

TEST_F(ProfilePageNewTest, AReloadThatMeetsAServerErrorLeavesTheNextReloadPossible)
{
    ProfilePageNew* const page = Bobs();
    ASSERT_TRUE(page);
    const QString show = QStringLiteral("/users/show/u-bob.json");
    const QString posts = QStringLiteral("/users/photos/stickers/show/u-bob.json");
    // Both the record and the posts fail once. A reload that gives up on an error must still clear
    // its refreshing flag, or the guard against double reloads would refuse the next one for good.
    for (const QString& path : {show, posts})
        service.Fail(path, FakeAnswer::Json({{"status", "error"}}, 500), 1);
    page->Refresh(true);
    ASSERT_TRUE(PumpUntil([&] { return !page->IsRefreshing(); }));
    EXPECT_FALSE(page->ProgressRingCtrl->isVisibleTo(page));

    FakeProfiles::AddRoutes(service);
    // Registered after AddRoutes, as that call also sets a route for this path and the renamed
    // record has to be the one that answers.
    service.Route("GET", show, [this](const FakeRequest&) {
        nlohmann::json user = FakeProfiles::UserRecord(service, QStringLiteral("u-bob"));
        user["name"] = "Bob Renamed";
        return FakeAnswer::Json(user);
    });
    // Counted after the failed reload, so the one further request belongs to the second reload.
    const int listed = service.RequestCount(posts);
    page->Refresh(true);
    ASSERT_TRUE(PumpUntil([&] { return page->txtName->text() == QLatin1String("Bob Renamed") && !page->IsRefreshing(); }));
    EXPECT_EQ(service.RequestCount(posts), listed + 1);
    EXPECT_EQ(page->PhotoModel()->rowCount(), 3);
}

TEST_F(ProfilePageNewTest, TheMenuOffersWhatFitsWhoIsSignedInAndWhoseProfileItIs)
{
    // The order is part of the check, as VisibleEntries lists the actions in the order in which
    // the menu holds them.
    const QStringList own{"uploadPhotoItem", "shareProfileItem", "editProfileItem", "settingsItem", "logoutItem"};
    {
        ProfilePageNew* const other = Open({{"UserId", "u-bob"}});
        ASSERT_TRUE(other);
        // Sharing needs no account, so it is the one entry left for a visitor.
        EXPECT_EQ(VisibleEntries(other), QStringList{"shareProfileItem"}) << "nobody signed in";
    }
    SignIn();
    ProfilePageNew* const other = Open({{"UserId", "u-bob"}});
    ASSERT_TRUE(other);
    EXPECT_EQ(VisibleEntries(other), (QStringList{"blockUserItem", "shareProfileItem"}));
    EXPECT_EQ(other->blockUserItem->text(), QStringLiteral("Block User"));

    // The own profile opened by id in the root frame must offer the same entries as the one in the
    // home page's tab.
    ProfilePageNew* const self = Open({{"UserId", FakeSignIn::UserId}});
    ASSERT_TRUE(self);
    EXPECT_EQ(VisibleEntries(self), own);
    // The page stays open while the account goes, so its menu has to be fitted again on the next
    // opening and not once when the page is made.
    Settle(client->LogOutAsync());
    EXPECT_EQ(VisibleEntries(self), QStringList{"shareProfileItem"}) << "nothing of the account stays after sign-out";
}

TEST_F(ProfilePageNewTest, LoggingOutFromTheMenuClearsThePageOnlyWhenConfirmed)
{
    // Refusing runs first: it leaves the account signed in, and the code at the end of the round
    // signs it out by hand so that the second round starts afresh.
    for (const bool confirmed : {false, true}) {
        ClientHooks hooks;
        // Answers the question before the sign-out without showing a dialog; the four texts it is
        // given are not needed here.
        hooks.Confirm = [confirmed](QString, QString, QString, QString) -> QCoro::Task<bool> { co_return confirmed; };
        ProfilePageNew* const page = OwnProfile();
        ASSERT_TRUE(page);
        client->SetHooks(hooks);
        VisibleEntries(page);
        page->logoutItem->trigger();
        // In the refused round the condition below holds at once, so this gives a wrong sign-out
        // the time to happen before it is looked for.
        PumpShortly();
        ASSERT_TRUE(PumpUntil([&] { return client->IsRegistered() != confirmed; })) << confirmed;
        PumpShortly();
        // Refused, the user, both lists and the id must still be there; confirmed, they must all
        // be gone. The comparisons with the flag check both rounds with the same lines.
        EXPECT_EQ(page->UserInfo() == nullptr, confirmed);
        EXPECT_EQ(page->PhotoModel() == nullptr, confirmed);
        EXPECT_EQ(page->StasheryModel() == nullptr, confirmed);
        EXPECT_EQ(page->UserId.isEmpty(), confirmed);
        // The posts tab is the selected one in either case, so after a sign-out the next account
        // does not start on the tab of the one before.
        EXPECT_TRUE(page->rbPosts->isChecked());
        // Ends the app before the next round, as OwnProfile launches a home page of its own.
        app.reset();
        if (!confirmed)
            Settle(client->LogOutAsync());
    }
}

TEST_F(ProfilePageNewTest, EditingTheProfileOpensTheSettingsWithTheSignedInUser)
{
    ProfilePageNew* const page = OwnProfile();
    ASSERT_TRUE(page);
    VisibleEntries(page);
    page->editProfileItem->trigger();
    ASSERT_TRUE(PumpUntil([] { return dynamic_cast<RecordingPage*>(Root()->Content()) != nullptr; }));
    const QVariantMap parameters = dynamic_cast<RecordingPage*>(Root()->Content())->parameter.toMap();
    const IO::Pipe<std::shared_ptr<User>> record(parameters.value("UserInfo").toString());
    // Checked before reading, as the read takes the record out of the pipe.
    ASSERT_TRUE(record.Any());
    // Compares pointers: the settings must receive the signed-in user's own object, so that edits
    // made there reach the account and not a copy.
    EXPECT_EQ(record.Read(), client->GetCurrentUser());
}

TEST_F(ProfilePageNewTest, BlockingSendsOneRequestWhileItRunsAndTheMenuThenOffersUnblock)
{
    SignIn();
    ProfilePageNew* const page = Open({{"UserId", "u-bob"}});
    ASSERT_TRUE(page);
    // The answer takes 300 milliseconds, which keeps the first request open while the second
    // trigger arrives.
    service.RoutePrefix("POST", QStringLiteral("/blocks/add/"), [](const FakeRequest&) {
        FakeAnswer answer = FakeAnswer::Json({{"status", "success"}});
        answer.DelayMs = 300;
        return answer;
    });
    VisibleEntries(page);
    page->blockUserItem->trigger();
    page->blockUserItem->trigger();
    // Waits for the flag on the user and for the end of the request. The unblocking below would be
    // ignored as a double click if it were sent while the first request still ran.
    ASSERT_TRUE(PumpUntil([&] { return page->UserInfo()->is_blocked() && !page->IsRequestBlockUnblock(); }));
    PumpShortly();
    EXPECT_EQ(service.RequestCount(QStringLiteral("/blocks/add/u-bob.json")), 1);

    // The menu is opened again so that the entry takes its text from the changed user; the same
    // action then serves for unblocking.
    VisibleEntries(page);
    EXPECT_EQ(page->blockUserItem->text(), QStringLiteral("Unblock User"));
    page->blockUserItem->trigger();
    ASSERT_TRUE(PumpUntil([&] { return !page->UserInfo()->is_blocked() && !page->IsRequestBlockUnblock(); }));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/blocks/remove/u-bob.json")), 1);
}

TEST_F(ProfilePageNewTest, ADeletedCollectionLeavesTheSavedTabOnTheNextActivation)
{
    ProfilePageNew* const page = OwnProfile();
    ASSERT_TRUE(page);
    QTest::mouseClick(page->rbSaved, Qt::LeftButton);
    EXPECT_EQ(page->mainView->model(), page->StasheryModel());
    EXPECT_FALSE(page->PhotoTabGrid->isVisibleTo(page));
    EXPECT_TRUE(page->StasheryTabGrid->isVisibleTo(page));
    ASSERT_EQ(page->StasheryModel()->rowCount(), 2);
    // The title function puts the photo count in brackets behind the name, so a collection Trips
    // with seven photos reads Trips(7).
    EXPECT_EQ(UserConverterFunctions::StasheryTitleFunc()(QVariant::fromValue(page->StasheryModel()->At(0))),
              QStringLiteral("Trips(7)"));
    EXPECT_EQ(page->StasheryModel()->At(0)->user(), page->UserInfo()) << "the own collections belong to the shown user";

    const IO::Pipe<std::shared_ptr<StasheryItem>> back(ProfilePageNew::StasheryBackPipeName);
    // An id the list does not hold: nothing may be removed, yet the pipe has to be emptied, or the
    // same value would be handled again on later activations.
    auto unknown = std::make_shared<StasheryItem>();
    unknown->set_id(QStringLiteral("s-none"));
    back.Write(unknown);
    page->Activat();
    EXPECT_EQ(page->StasheryModel()->rowCount(), 2);
    EXPECT_TRUE(back.IsEmpty());

    // A new object with nothing but the id set, so the collection is found by its id and not by
    // being the same object.
    auto deleted = std::make_shared<StasheryItem>();
    deleted->set_id(QStringLiteral("s-trips"));
    back.Write(deleted);
    page->Activat();
    ASSERT_EQ(page->StasheryModel()->rowCount(), 1);
    EXPECT_EQ(page->StasheryModel()->At(0)->id(), QStringLiteral("s-food"));
    EXPECT_TRUE(back.IsEmpty());
}

// Create Collection on the own profile goes through the program's editor:
// the popup saves the collection and it heads the saved tab.
TEST_F(ProfilePageNewTest, CreateCollectionOpensTheEditorAndTheNewCollectionHeadsTheList)
{
    // The page reaches the editor through this process-wide setting; it is taken back at the end
    // so that later tests do not open a real popup.
    IStasheryEditor::SetCurrent(std::make_shared<AddEditStasheryEditor>());
    service.Route("POST", QStringLiteral("/streams/add.json"), [](const FakeRequest& request) {
        // Sends the typed title back, so the name seen in the list has gone through the request
        // and the answer.
        return FakeAnswer::Json({{"status", "success"},
                                 {"id", "s-new"},
                                 {"title", request.FormField(QStringLiteral("title")).toStdString()},
                                 {"photos_count", 0}});
    });
    ProfilePageNew* const page = OwnProfile();
    ASSERT_TRUE(page);
    QTest::mouseClick(page->rbSaved, Qt::LeftButton);
    ASSERT_EQ(page->StasheryModel()->rowCount(), 2);
    ASSERT_TRUE(page->CreateNewStasherybtn->isVisibleTo(page));
    QTest::mouseClick(page->CreateNewStasherybtn, Qt::LeftButton);
    AddEditStasheryPopup* popup = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (popup = ShownStasheryEditor()) != nullptr; }));
    // No item to update means that the editor creates a collection and does not rename one.
    EXPECT_EQ(popup->UpdateItem(), nullptr) << "a new collection";
    popup->txtStasheryTitle->setText(QStringLiteral("Harbours"));
    popup->btnDone->click();
    ASSERT_TRUE(PumpUntil([&] { return page->StasheryModel()->rowCount() == 3; }));
    // The new collection stands before the two that were loaded, at index 0, without the list
    // having been fetched again.
    EXPECT_EQ(page->StasheryModel()->At(0)->id(), QStringLiteral("s-new"));
    EXPECT_EQ(page->StasheryModel()->At(0)->title(), QStringLiteral("Harbours"));
    EXPECT_EQ(service.RequestCount("/streams/add.json"), 1);
    IStasheryEditor::SetCurrent(nullptr);
}

// The fake-service program wires the photo details' collection routes
// before the profiles' own lists: what is made and filled there must be
// what the profile lists when it asks again.
TEST_F(ProfilePageNewTest, ACollectionMadeElsewhereIsInTheOwnListWhenTheProfileAsksAgain)
{
    const FakePhotoDetails details(service);
    // Comes after the photo details' routes, as in the program described above; the last argument
    // lets the two sets of routes work together on the same collections.
    FakeProfiles::AddRoutes(service, std::nullopt, true);
    IStasheryEditor::SetCurrent(std::make_shared<AddEditStasheryEditor>());
    ProfilePageNew* const page = OwnProfile();
    ASSERT_TRUE(page);
    QTest::mouseClick(page->rbSaved, Qt::LeftButton);
    ASSERT_EQ(page->StasheryModel()->rowCount(), 2);
    QTest::mouseClick(page->CreateNewStasherybtn, Qt::LeftButton);
    AddEditStasheryPopup* popup = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (popup = ShownStasheryEditor()) != nullptr; }));
    popup->txtStasheryTitle->setText(QStringLiteral("Harbours"));
    popup->btnDone->click();
    ASSERT_TRUE(PumpUntil([&] { return page->StasheryModel()->rowCount() == 3; }));
    // The id is given by the service and not known beforehand, so it is read from the new first
    // row for use in the next request.
    const QString made = page->StasheryModel()->At(0)->id();
    IStasheryEditor::SetCurrent(nullptr);
    // A photo put into it, as the details' add-to-collection control sends it.
    Settle([](QString id) -> QCoro::Task<HttpAnswer> {
        // The id is passed to the coroutine as a parameter, which is kept in the coroutine's own
        // frame; the small function that makes the address takes a copy of it.
        RequestController request([id](IUrlRequest&) { return QStringLiteral("/streams/photos/add/%1.json").arg(id); },
                                  RequestController::Type::Post);
        request.PostParam = RequestParameters{{QStringLiteral("photo_id"), QStringLiteral("u-bob-photo1")}};
        co_return co_await request.DoRequestAsync();
    }(made));

    page->Refresh(true);
    // The first load made one request, so two or more show that the reload has asked again. The
    // refreshing flag then tells that the answer has been put into the list.
    ASSERT_TRUE(PumpUntil([&] { return service.RequestCount("/users/streams/show/me.json") >= 2 && !page->IsRefreshing(); }));
    ASSERT_EQ(page->StasheryModel()->rowCount(), 3);
    const std::shared_ptr<StasheryItem> first = page->StasheryModel()->At(0);
    EXPECT_EQ(first->id(), made);
    EXPECT_EQ(first->title(), QStringLiteral("Harbours"));
    // The editor made the collection with no photos, so a count of one can only come from the
    // photo added through the service.
    EXPECT_EQ(first->photos_count(), 1);
    EXPECT_EQ(page->StasheryModel()->At(1)->id(), QStringLiteral("s-trips"));
}

TEST_F(ProfilePageNewTest, TheCountsOpenFollowersAndFollowingWithTheShownUser)
{
    SignIn();
    for (const bool following : {false, true}) {
        // Opened anew for both directions, since the click leaves the profile and fills the pipe
        // once for the page it opens.
        ProfilePageNew* const page = Open({{"UserId", "u-bob"}});
        ASSERT_TRUE(page);
        QTest::mouseClick(following ? page->toFollowing : page->toFollowers, Qt::LeftButton);
        ASSERT_TRUE(PumpUntil([] { return dynamic_cast<RecordingPage*>(Root()->Content()) != nullptr; }));
        const QVariantMap parameters = dynamic_cast<RecordingPage*>(Root()->Content())->parameter.toMap();
        EXPECT_EQ(parameters.value("IsFollowing").toBool(), following);
        // The parameter holds the pipe's name. The record behind it must be bob, the shown user,
        // and not ann, who is signed in.
        const IO::Pipe<std::shared_ptr<User>> record(parameters.value("UserInfo").toString());
        ASSERT_TRUE(record.Any());
        EXPECT_EQ(record.Read()->id(), QStringLiteral("u-bob"));
        Root()->GoBack();
    }
}

TEST_F(ProfilePageNewTest, APageRestoredWithoutItsRecordGoesBack)
{
    LaunchHome();
    // Names the pipe without putting a user into it, as it is after a restart when the one-time
    // value is gone. With neither record nor id there is nothing to load, so the page has to step
    // back.
    Root()->Navigate(QString::fromLatin1(ProfilePageNew::PageType),
                     QVariantMap{{"UserInfo", ProfilePageNew::UserInfoPipeName}});
    EXPECT_TRUE(PumpUntil([] { return qobject_cast<HomePage*>(Root()->Content()) != nullptr; }));
    // Nobody is signed in here, so the shell has no reason to ask for a user either and the log
    // must hold no such request at all.
    for (const FakeRequest& request : service.Requests())
        EXPECT_FALSE(request.Path.startsWith(QLatin1String("/users/show/"))) << request.Path.toStdString();
}

TEST_F(ProfilePageNewTest, AUserWhoDoesNotExistSaysSoWithoutAFollowButton)
{
    SignIn();
    LaunchHome();
    // The two cases differ in where the text comes from: an unknown id is answered by the service,
    // whose message is shown, while an empty id must be caught before a request and gets the
    // program's own text.
    struct Case {
        const char* name;
        QVariantMap parameters;
        QString said;
    } const cases[] = {
        {"the service's message", {{"UserId", "u-nobody"}, {"WithEmtyState", true}}, FakeProfiles::NotFoundMessage},
        {"a link's empty id", {{"UserId", ""}, {"WithEmtyState", true}}, AppResources::profile_user_not_found()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = service.Requests().size();
        // Navigates directly, because Open waits for a name and that does not come for a user who
        // does not exist.
        Root()->Navigate(QString::fromLatin1(ProfilePageNew::PageType), c.parameters);
        auto* const page = qobject_cast<ProfilePageNew*>(Root()->Content());
        ASSERT_TRUE(page);
        ASSERT_TRUE(PumpUntil([&] { return page->txtUserNotFound->text() == c.said; }));
        ASSERT_TRUE(PumpUntil([page] { return !page->ProgressRingCtrl->isVisibleTo(page); }));
        EXPECT_TRUE(page->gridNoData->isVisibleTo(page));
        EXPECT_FALSE(page->btnFollow->isVisibleTo(page));
        EXPECT_FALSE(page->findChild<QWidget*>("ProfileHeader")->isVisibleTo(page));
        EXPECT_FALSE(page->UserError->isVisibleTo(page)) << "nothing to retry";
        EXPECT_FALSE(page->PhotoModel()) << "no lists for a user who does not exist";
        // An empty id put into the address would ask for "/users/show/.json", which must not be
        // sent.
        for (qsizetype i = before; i < service.Requests().size(); ++i)
            EXPECT_NE(service.Requests().at(i).Path, QStringLiteral("/users/show/.json"));
    }
}

// The other user's profile whose record could not be had shows no empty
// account ("@", zero counts, a Follow that works): it says what went wrong
// in the mapping's words, and its Retry brings the profile.
TEST_F(ProfilePageNewTest, AProfileThatCannotBeHadSaysWhyAndItsRetryBringsIt)
{
    Merovant::SetConnectivityProbe([] { return true; });
    const std::shared_ptr<void> probe(nullptr, [](void*) { Merovant::SetConnectivityProbe({}); });
    SignIn();
    LaunchHome();
    // Holds a port on which nothing answers, so the first case gets a refused connection instead
    // of depending on some port that happens to be free.
    const HeldPort closed;
    const std::shared_ptr<const MerovantSettings> usualSettings = client->SettingsItem();
    const QString show = QStringLiteral("/users/show/u-bob.json");
    struct Case {
        const char* name;
        std::function<void()> fail;
        QString said;
    } const cases[] = {
        {"refused",
         [&] {
             // The built-in address, at a port where nobody listens.
             auto settings = std::make_shared<MerovantSettings>(*usualSettings);
             settings->api.reset();
             client->SetSettingsItem(settings);
             RequestSettings request = RequestSettings::Current();
             request.DefaultBaseAddress = closed.Url();
             RequestSettings::SetCurrent(request);
         },
         FailureText::NoConnection()},
        {"no answer in time",
         [&] {
             RequestSettings settings = RequestSettings::Current();
             // A short limit, so the stalled answer runs out while the test waits.
             settings.TransferTimeoutMs = 300;
             RequestSettings::SetCurrent(settings);
             service.Fail(show, FakeAnswer::Stall(), 1);
         },
         FailureText::TimedOut()},
        {"500", [&] { service.Fail(show, *FakeCommunityService::FailureOf("500"), 1); }, FailureText::ServiceFailed()},
        {"404", [&] { service.Fail(show, *FakeCommunityService::FailureOf("404"), 1); }, FailureText::ServiceRefused()},
        {"malformed JSON", [&] { service.Fail(show, FakeAnswer::Raw(R"({"id": "u-bob", "usern)"), 1); },
         FailureText::Unreadable()},
    };
    // Taken before a case has changed anything, so it can be put back after each failure whichever
    // settings that case touched.
    const RequestSettings usual = RequestSettings::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fail();
        // Navigates directly, as the name Open waits for does not come while the record fails.
        Root()->Navigate(QString::fromLatin1(ProfilePageNew::PageType), QVariantMap{{"UserId", "u-bob"}});
        auto* const page = qobject_cast<ProfilePageNew*>(Root()->Content());
        ASSERT_TRUE(page);
        ASSERT_TRUE(PumpUntil([page] { return page->UserError->isVisibleTo(page); }));
        EXPECT_EQ(page->UserError->NoNetworkTextBlock->text(), c.said);
        EXPECT_TRUE(page->UserError->RetryButton->isVisibleTo(page));
        EXPECT_FALSE(page->btnFollow->isVisibleTo(page));
        EXPECT_FALSE(page->findChild<QWidget*>("ProfileHeader")->isVisibleTo(page)) << "no \"@\" and no zero counts";
        EXPECT_FALSE(page->gridNoData->isVisibleTo(page));
        EXPECT_FALSE(page->ShowsUser());
        // The button is hidden, yet a click is still sent to it: even then no follow may go out
        // for a user the page does not have.
        QTest::mouseClick(page->btnFollow, Qt::LeftButton);
        EXPECT_EQ(service.RequestCount(QStringLiteral("/following/add/u-bob.json")), 0);

        // Request settings and client settings are both restored before the retry, since the
        // refused case changes the two of them together. A retry made earlier would meet the same
        // failure.
        RequestSettings::SetCurrent(usual);
        client->SetSettingsItem(usualSettings);
        QTest::mouseClick(page->UserError->RetryButton, Qt::LeftButton);
        ASSERT_TRUE(PumpUntil([page] { return page->txtName->text() == QLatin1String("Bob Marsh"); }));
        EXPECT_FALSE(page->UserError->isVisibleTo(page));
        EXPECT_TRUE(page->btnFollow->isVisibleTo(page));
        EXPECT_TRUE(page->findChild<QWidget*>("ProfileHeader")->isVisibleTo(page));
        // No lists were asked for while the user was missing, so the retry has to start them as
        // well as fill the header.
        EXPECT_TRUE(PumpUntil([page] { return page->PhotoModel() && page->PhotoModel()->rowCount() == 3; }))
            << "the lists come with the user";
    }
}

TEST_F(ProfilePageNewTest, AUserWithNothingPostedOrSavedShowsBothEmptyStatesByName)
{
    SignIn();
    ProfilePageNew* const page = Open({{"UserId", "u-cleo"}});
    ASSERT_TRUE(page);
    // Waits for the empty state itself, as WaitForLists wants at least one row and cleo has none
    // in either list.
    ASSERT_TRUE(PumpUntil([page] { return page->emptyPosts->isVisibleTo(page); }));
    EXPECT_TRUE(page->noPostsOther->isVisibleTo(page));
    EXPECT_FALSE(page->noPostsSelf->isVisibleTo(page));
    // The name is isolated in the sentence that holds it.
    EXPECT_EQ(page->txtNoPostsOther->text(), TextDirection::Isolated(u"Cleo Park") + QStringLiteral(" has no posts yet."));
    QTest::mouseClick(page->rbSaved, Qt::LeftButton);
    // The two lists load side by side: the posts may come first.
    EXPECT_TRUE(PumpUntil([page] { return page->StasheryNoDataGrid->isVisibleTo(page); }));
    EXPECT_EQ(page->txtNoSaved->text(), TextDirection::Isolated(u"Cleo Park") + QStringLiteral(" has nothing saved."));
    // The box for creating collections belongs to the own profile and must stay away here, even
    // though the tab is empty.
    EXPECT_FALSE(page->ownCollectionsElement->isVisibleTo(page));

    ProfilePageNew* const bob = Open({{"UserId", "u-bob"}});
    ASSERT_TRUE(bob);
    // The empty state must also stay hidden once loading is over, so the lists are waited for
    // before it is looked at.
    WaitForLists(bob);
    EXPECT_FALSE(bob->emptyPosts->isVisibleTo(bob)) << "photos and stickers are posts";
}

TEST_F(ProfilePageNewTest, TheAdColumnsHoldABannerAndShowOnlyWithAnAdBeyondTheirWidth)
{
    ProfilePageNew* const page = Open({{"UserId", "u-bob"}});
    ASSERT_TRUE(page);
    // The window is resized by the shared helper, which applies the same expectations to other
    // pages with such columns.
    ExpectAdColumnsFollowTheWindow(*page, *page->adSectionLeft, *page->adSectionRight);
}

// The popups on the window that are still shown.
template<typename T>
QList<T*> ShownPopups()
{
    // Popups are found as children of the top-level widgets, at whatever depth; one that is itself
    // a top-level widget is not among them. The tests use the size of the result to tell that
    // exactly one popup came up and that it has gone again.
    QList<T*> shown;
    for (QWidget* const top : QApplication::topLevelWidgets())
        for (T* const popup : top->findChildren<T*>())
            if (popup->isVisible())
                shown << popup;
    return shown;
}

TEST_F(ProfilePageNewTest, TheAvatarOpensTheUsersPictureAndOnlyTheOwnOffersEdit)
{
    ProfilePageNew* const own = OwnProfile();
    ASSERT_TRUE(own);
    // The picture shows no words: screen readers read what it is.
    EXPECT_EQ(Platform::ButtonAccessibility::Name(*own->userPhoto), AppResources::profile_photo());
    QTest::mouseClick(own->userPhoto, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([] { return ShownPopups<UserPhotoWithDetailsPopup>().size() == 1; }));
    UserPhotoWithDetailsPopup* const mine = ShownPopups<UserPhotoWithDetailsPopup>().first();
    // Compares pointers, so the popup must show the signed-in user's object itself and pass on the
    // same one when Edit is clicked.
    EXPECT_EQ(mine->CurrentUser(), client->SignedInUser()) << "the account's own record";
    EXPECT_EQ(TextDirection::WithoutIsolates(mine->txtUsername->text()), QStringLiteral("@ann"));
    ASSERT_TRUE(mine->btnEdit->isVisibleTo(mine));

    // Edit closes the picture, then shows the settings in a frame of their own.
    QTest::mouseClick(mine->btnEdit, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([] { return ShownPopups<UserPhotoWithDetailsPopup>().isEmpty(); }));
    // The settings open in a frame on top of the shell's root grid and not in the root frame, so
    // the top element is where they have to be looked for.
    auto* const frame = qobject_cast<PopupFrame*>(AppModel::CurrentModel().RootGridPresenter()->TopElement());
    ASSERT_TRUE(frame);
    auto* const settings = dynamic_cast<RecordingPage*>(frame->Content());
    ASSERT_TRUE(settings);
    // The frame keeps the name it was asked for, so the page can be recognised although a recorder
    // stands in its place.
    EXPECT_EQ(frame->CurrentSourcePageType(), QStringLiteral("ProfileSettingsPageNew"));
    const QString pipe = settings->parameter.toMap().value(QStringLiteral("UserInfo")).toString();
    EXPECT_EQ(IO::Pipe<std::shared_ptr<User>>(pipe).Read(), client->SignedInUser());
    // Closed before the second half, since it would otherwise lie over bob's profile and over the
    // popup opened there.
    frame->Close();

    ProfilePageNew* const bob = Bobs();
    ASSERT_TRUE(bob);
    QTest::mouseClick(bob->userPhoto, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([] { return ShownPopups<UserPhotoWithDetailsPopup>().size() == 1; }));
    UserPhotoWithDetailsPopup* const his = ShownPopups<UserPhotoWithDetailsPopup>().first();
    EXPECT_EQ(his->txtName->text(), QStringLiteral("Bob Marsh"));
    EXPECT_FALSE(his->btnEdit->isVisibleTo(his)) << "another user's picture";
    // His small picture fills the popup's picture.
    ASSERT_TRUE(PumpUntil([his] { return !his->userPicture->pixmap().isNull(); }));
    EXPECT_EQ(his->userPicture->pixmap().size(), his->userPicture->size());
    QTest::mouseClick(his->btnClose, Qt::LeftButton);
    EXPECT_TRUE(PumpUntil([] { return ShownPopups<UserPhotoWithDetailsPopup>().isEmpty(); }));
}

TEST_F(ProfilePageNewTest, TheCutOutShortcutOpensTheEditorOnThePickedPictureWithTheCutOutTool)
{
    const FakePhotoChooser::Installed chooser;
    ProfilePageNew* const page = OwnProfile();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->btnCutOut->isVisibleTo(page));
    // The editor learns from this pipe which tool to start with. It has to stay empty until a
    // picture has really been chosen.
    const IO::Pipe<ToolItem> component(QStringLiteral("EditorComponentPipe"));

    // A chooser closed without a choice leaves everything as it was.
    QTest::mouseClick(page->btnCutOut, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([] { return FakePhotoChooser::Last != nullptr; }));
    EXPECT_FALSE(FakePhotoChooser::Last->WithoutQuorbelButton);
    FakePhotoChooser::Last->PopupHost.CloseChoosePic();
    PumpShortly();
    // Looks at both effects of a choice, the waiting tool and the change of page, as either one
    // left behind would disturb the next opening of the editor.
    EXPECT_TRUE(component.IsEmpty());
    EXPECT_EQ(Root()->CurrentSourcePageType(), QStringLiteral("HomePage"));

    QTest::mouseClick(page->btnCutOut, Qt::LeftButton);
    // A chooser from the first click may still be the last one known, so the wait also asks for a
    // destination, which is what a choice is delivered to.
    ASSERT_TRUE(PumpUntil([] { return FakePhotoChooser::Last != nullptr && FakePhotoChooser::Last->Destination; }));
    FakePhotoChooser::Last->Choose(IO::WFile(picture));
    ASSERT_TRUE(PumpUntil([] { return Root()->CurrentSourcePageType() == QLatin1String("Editor"); }));
    auto* const editor = dynamic_cast<RecordingPage*>(Root()->Content());
    ASSERT_TRUE(editor);
    const QVariantMap parameters = editor->parameter.toMap();
    EXPECT_TRUE(parameters.value(QStringLiteral("EditorOpenTime")).toDateTime().isValid());
    const QString destination = parameters.value(QStringLiteral("DestinationImagePipe")).toString();
    // The parameter names the pipe that holds the chosen file; its path must be the very picture
    // that was picked.
    EXPECT_EQ(IO::Pipe<IO::WFile>(destination).Read().FilePath(), picture) << "the editor finds the picture";
    ASSERT_FALSE(component.IsEmpty());
    const ToolItem tool = component.Read();
    EXPECT_EQ(tool.name, QStringLiteral("cutout"));
    EXPECT_EQ(tool.section, QStringLiteral("Tools"));
}

TEST_F(ProfilePageNewTest, TheStickerStripShowsTheFirstStickersAndSeeAllOpensThemAll)
{
    // Bob's record counts five stickers; his first page holds two.
    service.Route("GET", QStringLiteral("/users/show/u-bob.json"), [this](const FakeRequest&) {
        nlohmann::json user = FakeProfiles::UserRecord(service, QStringLiteral("u-bob"));
        user["stickers_count"] = 5;
        return FakeAnswer::Json(user);
    });
    ProfilePageNew* const own = OwnProfile();
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->stickersStrip->isVisibleTo(own)) << "ann has no stickers";

    ProfilePageNew* const bob = Bobs();
    ASSERT_TRUE(bob);
    ASSERT_TRUE(bob->stickersStrip->isVisibleTo(bob));
    const QList<QPushButton*> items = bob->stickersStrip->findChildren<QPushButton*>(QStringLiteral("stickerItem"));
    ASSERT_EQ(items.size(), 2);
    // Buttons have whole pixels, so the computed size is rounded down before the comparison.
    EXPECT_EQ(items.first()->width(), static_cast<int>(std::floor(bob->ItemSizes().StickerSize())));
    QTest::mouseClick(items.at(1), Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([] { return ShownPopups<PhotoBrowserPopup>().size() == 1; }));
    PhotoBrowserPopup* const browser = ShownPopups<PhotoBrowserPopup>().first();
    EXPECT_EQ(browser->Strip().Source()->Count(), 2) << "the stickers only";
    // The second button opens the second sticker, whose id ends in 1 as the fake counts from zero.
    // The browser holds the two stickers and not the photo that stands among the posts.
    EXPECT_EQ(browser->Strip().CurrentPhoto()->id(), QStringLiteral("u-bob-sticker1"));
    browser->Close();
    PumpUntil([] { return ShownPopups<PhotoBrowserPopup>().isEmpty(); });

    ASSERT_TRUE(bob->seeAllStickers->isVisibleTo(bob));
    // The page of all his stickers is headed in the language chosen.
    const Testing::LanguageScope scope;
    AppResources::SetCulture(QStringLiteral("de"));
    QTest::mouseClick(bob->seeAllStickers, Qt::LeftButton);
    ASSERT_EQ(Root()->CurrentSourcePageType(), QStringLiteral("StickerPage"));
    const QVariantMap parameters = dynamic_cast<RecordingPage*>(Root()->Content())->parameter.toMap();
    // The address is for the stickers alone and carries bob's id, unlike the posts list, which
    // mixes photos and stickers.
    EXPECT_EQ(parameters.value(QStringLiteral("ContentUrl")).toString(),
              service.Url(QStringLiteral("/users/stickers/show/u-bob.json")).toString());
    EXPECT_EQ(parameters.value(QStringLiteral("StickerPageTitle")).toString(), QStringLiteral("Sticker"));
}

TEST_F(ProfilePageNewTest, APictureForTheProfileOpensThePublishingPopupOnIt)
{
    const FakePhotoChooser::Installed chooser;
    ProfilePageNew* const page = OwnProfile();
    ASSERT_TRUE(page);
    struct Case {
        const char* road;
        bool sticker;
    } const cases[] = {{"the menu's chooser", false}, {"a picture waiting at activation", true}};
    // A picture can arrive in two ways: chosen from the menu, or already waiting in the pipe when
    // the page is activated. Both must end in the same popup, and the sticker flag has to travel
    // with the file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        IO::WFile picked(picture);
        picked.IsSticker = c.sticker;
        if (!c.sticker) {
            // Opening the menu comes first, as its entries are fitted to the signed-in user when
            // it opens.
            ASSERT_TRUE(VisibleEntries(page).contains(QStringLiteral("uploadPhotoItem")));
            page->uploadPhotoItem->trigger();
            ASSERT_TRUE(PumpUntil([] { return FakePhotoChooser::Last != nullptr && FakePhotoChooser::Last->Destination; }));
            EXPECT_TRUE(FakePhotoChooser::Last->WithoutQuorbelButton) << "the own posts are not offered";
            FakePhotoChooser::Last->Choose(picked);
        } else {
            // Written by hand in place of another page, then found by the page on its activation.
            IO::Pipe<IO::WFile>(ProfilePageNew::ChoosePicPipeName).Write(picked);
            page->Activat();
        }
        ASSERT_TRUE(PumpUntil([] { return ShownPopups<Social::ForcedShareToQuorbelPopup>().size() == 1; }));
        Social::ForcedShareToQuorbelPopup* const popup = ShownPopups<Social::ForcedShareToQuorbelPopup>().first();
        ASSERT_TRUE(popup->ImageFile);
        EXPECT_EQ(popup->ImageFile->FilePath(), picture);
        EXPECT_EQ(popup->IsSticker, c.sticker);
        EXPECT_TRUE(popup->IsExportPopupNeeded);
        EXPECT_TRUE(IO::Pipe<IO::WFile>(ProfilePageNew::ChoosePicPipeName).IsEmpty()) << "handled once";
        // Closed and waited for, because the next case expects to find exactly one such popup.
        popup->Close();
        PumpUntil([] { return ShownPopups<Social::ForcedShareToQuorbelPopup>().isEmpty(); });
    }
}

TEST_F(ProfilePageNewTest, TheOwnCoverIsChangedAndRemovedFromItsMenuAndAnotherProfileHasNoMenu)
{
    const FakePhotoChooser::Installed chooser;
    ProfilePageNew* const page = OwnProfile();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->btnCover->isVisibleTo(page));
    EXPECT_FALSE(page->coverImage->isVisibleTo(page)) << "the account starts without a cover";

    QTest::mouseClick(page->btnCover, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([page] { return page->coverFlyout->isVisible(); }));
    // Without a cover the entry is shown but disabled; it has to become usable after the upload
    // below without the page being opened again.
    EXPECT_FALSE(page->removeItemCover->isEnabled()) << "nothing to remove yet";
    page->choosePhotoItemCover->trigger();
    page->coverFlyout->hide();
    ASSERT_TRUE(PumpUntil([] { return FakePhotoChooser::Last != nullptr && FakePhotoChooser::Last->Destination; }));
    EXPECT_TRUE(FakePhotoChooser::Last->WithoutQuorbelButton);
    FakePhotoChooser::Last->Choose(IO::WFile(picture));
    // The request is counted first and the picture waited for afterwards, since the cover shows
    // only when the answer has come back.
    ASSERT_TRUE(PumpUntil([this] { return service.RequestCount("/users/cover/add.json") == 1; }));
    ASSERT_TRUE(PumpUntil([page] { return page->coverImage->isVisibleTo(page); }));
    EXPECT_FALSE(page->coverImage->pixmap().isNull());
    EXPECT_EQ(page->coverImage->pixmap().size(), page->coverImage->size()) << "cut to the strip";
    // Only the end of the address is compared, as the part before it is that of the fake service
    // and can change between runs.
    EXPECT_TRUE(page->UserInfo()->cover().endsWith(QStringLiteral("/uploads/cover-1.png")))
        << page->UserInfo()->cover().toStdString();
    EXPECT_TRUE(page->removeItemCover->isEnabled());

    page->removeItemCover->trigger();
    ASSERT_TRUE(PumpUntil([page] { return !page->coverImage->isVisibleTo(page); }));
    // The last update is taken because this path serves for other changes of the account too.
    const FakeRequest removal = service.RequestsTo("/users/update.json").last();
    // Removal is sent as a single space and not as an empty text, while the user's record must
    // hold an empty cover afterwards.
    EXPECT_EQ(removal.FormField(QStringLiteral("cover")), QStringLiteral(" "));
    EXPECT_TRUE(page->UserInfo()->cover().isEmpty());

    ProfilePageNew* const bobs = Open({{"UserId", "u-bob"}});
    ASSERT_TRUE(bobs);
    EXPECT_FALSE(bobs->btnCover->isVisibleTo(bobs));
}

// The fake program's own account follows the feed's tags at sign-in; its
// profile record must say the same, as the own profile hands the record's
// tags to the signed-in user.
class ProfilePageNewFollowedTagsTest : public ProfilePageNewTest {
protected:
    void SetUp() override
    {
        // The base adds the profile routes without tags. They are added again here with the tags,
        // so the later call decides what the account's record says.
        ProfilePageNewTest::SetUp();
        FakeFeed::AddFollowedTags(service, tags);
        FakeProfiles::AddRoutes(service, tags);
    }
    // A member, so it is filled when the fixture is constructed and is ready for SetUp. Feed and
    // profile get the same list, which is what the test relies on.
    const QStringList tags{QStringLiteral("sunset"), QStringLiteral("street art"), QStringLiteral("dogs")};
};

TEST_F(ProfilePageNewFollowedTagsTest, TheOwnProfileKeepsTheTagsTheSignInGave)
{
    ProfilePageNew* const page = OwnProfile();
    ASSERT_TRUE(page);
    // The profile must have asked for the record, or the tags would be unchanged simply because
    // nothing had been handed over. Their order is compared as well.
    ASSERT_GE(service.RequestCount(QStringLiteral("/users/show/u-ann.json")), 1);
    ASSERT_TRUE(client->SignedInUser()->Tags());
    EXPECT_EQ(*client->SignedInUser()->Tags(), tags);
}

// In the fake-service program the feed's photo lists share the prefix of a
// photo's own record, which the browser reloads: the post must keep its id
// (a collection it is put into from the details would get an empty one).
TEST_F(ProfilePageNewTest, APostTheBrowserReloadsKeepsItsIdBesideTheFeedsPhotoLists)
{
    // The feed's routes come first and the profiles' after them, as the order decides which of two
    // routes with a shared prefix answers for a single photo.
    FakeFeed::AddRoutes(service);
    FakeProfiles::AddRoutes(service, std::nullopt, true);
    ProfilePageNew* const page = OwnProfile();
    ASSERT_TRUE(page);
    const QModelIndex first = page->mainView->model()->index(0, 0);
    // The item rectangle is in viewport coordinates, so the click is sent to the viewport and not
    // to the list.
    QTest::mouseClick(page->mainView->viewport(), Qt::LeftButton, {}, page->mainView->visualRect(first).center());
    ASSERT_TRUE(PumpUntil([] { return ShownPopups<PhotoBrowserPopup>().size() == 1; }));
    PhotoBrowserPopup* const browser = ShownPopups<PhotoBrowserPopup>().first();
    // Checked before the reload too, so a wrong id later on can be put down to the reloaded record
    // and not to the post that was opened.
    ASSERT_EQ(browser->Strip().CurrentPhoto()->id(), QStringLiteral("u-ann-photo0"));
    ASSERT_TRUE(PumpUntil([this] { return service.RequestCount(QStringLiteral("/photos/show/u-ann-photo0.json")) >= 1; }));
    // The request is logged before its answer has been applied, so the event loop runs a little
    // longer before the id and the type are looked at again.
    PumpShortly();
    EXPECT_EQ(browser->Strip().CurrentPhoto()->id(), QStringLiteral("u-ann-photo0"));
    EXPECT_EQ(browser->Strip().CurrentPhoto()->type, QStringLiteral("photo"));
    browser->Close();
    PumpUntil([] { return ShownPopups<PhotoBrowserPopup>().isEmpty(); });
}

} // namespace
} // namespace Quorbel::Testing
