/*
 * Checks that pages which were given their record through a one-time pipe survive the end of the
 * program. For a table of pages it navigates with a filled pipe, waits for the expected text,
 * saves the session, destroys the app, empties the pipes named in the saved state and launches
 * again. The restored page must show the same text from what the session kept, and the session
 * file must not hold the account's key. The session state and the pipes outlive the app object, so
 * the steps between two runs have to clear them in order.
 */
#include "api/records/community/ExploreDataItem.h"
#include "texts/TextDirection.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/tests/support/FakeHashtags.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/users/User.h"
#include "core/pipes/PipeManager.h"
#include "home/tests/HomePageFixture.h"
#include "shell/window/SuspensionManager.h"
#include "social/collections/UserStasheryPage.h"
#include "social/hashtags/HashtagPage.h"
#include "social/people/FollowersFollowingPage.h"
#include "social/photos/PhotoListPage.h"
#include "social/profile/ProfilePageNew.h"
#include "social/profile/ProfileSettingsPageNew.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include <functional>

namespace Quorbel::Testing {
namespace {

// Every text of the session state that names a pipe holding a value.
void CollectPipes(const QVariant& value, QStringList& pipes)
{
    // Walks nested maps; values inside lists are not visited. A text counts as a pipe's name if a
    // pipe of that name holds a value at this moment, so ordinary texts drop out and the call has
    // to come before the pipes are cleared.
    if (value.typeId() == QMetaType::QVariantMap) {
        for (const QVariant& inner : value.toMap())
            CollectPipes(inner, pipes);
    } else if (value.typeId() == QMetaType::QString && !value.toString().isEmpty() &&
               !IO::PipeManager::IsEmpty(value.toString())) {
        pipes << value.toString();
    }
}

// What a hashtag page shows of its tag: its title and the colour of its
// header; empty until the tag has come.
QString ShownTag(QWidget* widget)
{
    // Gives title and colour in one string so that a case can compare both at once. A chip titled
    // "#neon" with the text colour A02795 reads as "#neon #A02795"; the direction marks around the
    // title are removed first.
    auto* const page = qobject_cast<HashtagPage*>(widget);
    if (!page || !page->CurrentTag())
        return {};
    // The colour is read back from the banner's style sheet, that is, from what is drawn and not
    // from the tag's record. With no six-digit colour there, the captured part is empty and the
    // comparison fails.
    const QRegularExpressionMatch colour =
        QRegularExpression(QStringLiteral("background:(#[0-9A-Fa-f]{6})")).match(page->bannerToHide->styleSheet());
    return TextDirection::WithoutIsolates(page->PageTitle()) + u' ' + colour.captured(1);
}

// The pages that receive their user, collection or explore item through a one-time pipe,
// in the real shell against the fake's people, each ended by the system and
// started again: a new run, with no pipe of the last one left.
class HandedOverPagesRestoreTest : public HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        FakeProfiles::AddRoutes(service);
        FakeHashtags::AddRoutes(service);
        ProfilePageNew::RegisterPageType();
        FollowersFollowingPage::RegisterPageType();
        UserStasheryPage::RegisterPageType();
        ProfileSettingsPageNew::RegisterPageType();
        HashtagPage::RegisterPageType();
        PhotoListPage::RegisterPageType();
        SignIn();
        LaunchHome();
    }

    void TearDown() override
    {
        // The session state is static and outlives the app, so a test that stops halfway would
        // otherwise leave its pages to be restored in the next one.
        SuspensionManager::SessionState().clear();
        for (const QString& name : {ProfilePageNew::UserInfoPipeName, ProfilePageNew::StasheryDataPipeName})
            IO::Pipe<>(name).Clear();
        HomePageFixture::TearDown();
    }

    std::shared_ptr<User> Person(const QString& id, const QString& key) const
    {
        // The user is built from the fake's record and given the key afterwards, so the key is
        // certain to be in the object handed to the page and its absence from the file means
        // something.
        auto user = std::make_shared<User>(FakeProfiles::UserRecord(service, id).get<User>());
        user->key = key;
        return user;
    }
};

// The table covers both kinds of handover, a user record and an explore item, and the expected
// text is compared before the restart, after it, and once more after some idle time.
TEST_F(HandedOverPagesRestoreTest, EachComesBackOnWhatItShowedAndKeepsNoKeyInTheSessionFile)
{
    // An unusual text, so that finding it in the session file can only mean that the key was
    // written there.
    const QString key = QStringLiteral("the-accounts-key-4711");
    const std::shared_ptr<User> bob = Person(QStringLiteral("u-bob"), key);
    const std::shared_ptr<User> ann = Person(FakeSignIn::UserId, key);
    auto walls = std::make_shared<StasheryItem>();
    walls->set_id(QStringLiteral("s-walls"));
    walls->set_title(QStringLiteral("Walls"));
    walls->set_photos_count(3);
    const auto handOver = [](const QString& pipe, const std::shared_ptr<User>& user) {
        // Fills the pipe and returns its name, which is what the navigation parameter carries in
        // place of the record.
        IO::Pipe<std::shared_ptr<User>>(pipe).Write(user);
        return pipe;
    };
    // A tag of the tag list; a chip of explore, whose colour the page takes;
    // a button of explore that lists photos at its own address.
    auto listedTag = std::make_shared<ExploreDataItem>();
    listedTag->title = QStringLiteral("sunset1");
    auto chip = std::make_shared<ExploreDataItem>();
    chip->title = QStringLiteral("#neon");
    chip->text_color = QStringLiteral("A02795");
    chip->action = QStringLiteral("quorbel://photos?tag=neon");
    chip->OpenFromExplore = true;
    auto photos = std::make_shared<ExploreDataItem>();
    photos->title = QStringLiteral("Sunsets");
    // The address points at the fake service, whose first photo for this search has the id 1000;
    // that id is part of the text expected of the photo list.
    photos->content_url = service.Url(QStringLiteral("/photos/search.json?tag=sunset&limit=8&offset=0")).toString();

    struct Case {
        const char* name;
        QString type;
        // A function and not a ready map, because calling it fills the pipe. Several cases use the
        // same user pipe, so it must be filled just before that case navigates.
        std::function<QVariantMap()> parameters;
        // What the page shows of its record; empty while it has none.
        std::function<QString(QWidget*)> shown;
        QString expected;
    } const cases[] = {
        {"followers of another user", QString::fromLatin1(FollowersFollowingPage::PageType),
         [&] {
             return QVariantMap{{"IsFollowing", true}, {"UserInfo", handOver(ProfilePageNew::UserInfoPipeName, bob)}};
         },
         [](QWidget* widget) {
             auto* const page = qobject_cast<FollowersFollowingPage*>(widget);
             return page && page->UserInfo()
                        ? page->UserInfo()->id() + (page->IsFollowing() ? QStringLiteral(" following") : QString())
                        : QString();
         },
         QStringLiteral("u-bob following")},
        {"a collection of another user", QString::fromLatin1(UserStasheryPage::PageType),
         [&] { return UserStasheryPage::Parameters(bob, walls); },
         [](QWidget* widget) {
             auto* const page = qobject_cast<UserStasheryPage*>(widget);
             return page && page->UserInfo() ? TextDirection::WithoutIsolates(page->txtTitle->text()) + u' ' + page->UserInfo()->id() : QString();
         },
         QStringLiteral("Walls(3) u-bob")},
        {"the profile settings", QString::fromLatin1(ProfileSettingsPageNew::PageType),
         [&] { return QVariantMap{{"UserInfo", handOver(ProfilePageNew::UserInfoPipeName, ann)}}; },
         [](QWidget* widget) {
             auto* const page = qobject_cast<ProfileSettingsPageNew*>(widget);
             return page && page->UserInfo() ? page->UserInfo()->username() : QString();
         },
         QStringLiteral("ann")},
        {"a profile opened on a user's record", QString::fromLatin1(ProfilePageNew::PageType),
         [&] { return QVariantMap{{"UserInfo", handOver(ProfilePageNew::UserInfoPipeName, bob)}}; },
         [](QWidget* widget) {
             auto* const page = qobject_cast<ProfilePageNew*>(widget);
             return page && page->UserInfo() ? page->UserInfo()->username() : QString();
         },
         QStringLiteral("bob")},
        {"a hashtag of the tag list", HashtagPage::PageType,
         [&] { return QVariantMap{{"CurrentItem", ExploreItemPipe::Put(listedTag)}}; }, &ShownTag,
         QStringLiteral("#sunset1 #FFFFFF")},
        {"a hashtag chip of explore", HashtagPage::PageType,
         [&] { return QVariantMap{{"CurrentItem", ExploreItemPipe::Put(chip)}}; }, &ShownTag,
         QStringLiteral("#neon #A02795")},
        {"the photo list of an explore button", PhotoListPage::PageType,
         [&] { return QVariantMap{{"CurrentItem", ExploreItemPipe::Put(photos)}}; },
         [](QWidget* widget) {
             auto* const page = qobject_cast<PhotoListPage*>(widget);
             return page && page->PhotoItems() && page->PhotoItems()->rowCount() > 0
                        ? page->PageTitle() + u' ' + page->PhotoItems()->At(0)->id()
                        : QString();
         },
         QStringLiteral("Sunsets 1000")},
    };
    // A case leaves behind a fresh home page with no saved session, which is the state the next
    // one starts from.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Root()->Navigate(c.type, c.parameters()));
        // The visible check matters as well as the text, since the page in the frame may already
        // hold its record while it is still hidden.
        ASSERT_TRUE(PumpUntil([&] { return Root()->Content()->isVisible() && c.shown(Root()->Content()) == c.expected; }));
        // Saved while the page is still alive, as its state has to be collected before the app is
        // destroyed below.
        app->SaveSession(false);
        QFile file(SuspensionManager::SessionStateFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(key.toUtf8()));
        file.close();
        // The app goes before the pipes are cleared, so the old page can no longer read or refill
        // one of them.
        app.reset();
        // A new run: the pipes of the last one are gone.
        QStringList pipes;
        // The saved state itself tells which pipes the last run used, so a new kind of page in the
        // table needs no change here.
        for (const QVariantMap& frame : SuspensionManager::SessionState())
            CollectPipes(frame, pipes);
        for (const QString& pipe : pipes)
            IO::Pipe<>(pipe).Clear();
        Launch({ActivationKind::Launch, {}});
        // An expectation and not an assertion, so a page that fails to come back still reaches the
        // clean-up below and the remaining cases run.
        EXPECT_TRUE(PumpUntil([&] { return Root()->Content()->isVisible() && c.shown(Root()->Content()) == c.expected; }));
        // It stays: nothing steps back past it.
        PumpShortly();
        EXPECT_EQ(c.shown(Root()->Content()), c.expected);
        // The next case starts a run of its own, with nothing to restore.
        app.reset();
        // State and file are both removed; either one left behind could bring this case's page
        // back when the home page is launched for the next case.
        SuspensionManager::SessionState().clear();
        QFile::remove(SuspensionManager::SessionStateFilePath());
        LaunchHome();
    }
}

} // namespace
} // namespace Quorbel::Testing
