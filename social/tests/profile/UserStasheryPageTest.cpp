/*
 * Tests the page of one collection and its way to and from the profile. The fixture signs in,
 * opens the profile tab and waits for two collections, and a click on a row then opens the page.
 * Data travels through named pipes: the user and the collection go in by two of them, and a
 * deleted collection comes back to the profile by a third. Renaming and creating go through a
 * recording editor, set before the pages open and taken out again afterwards. Deletes are checked
 * by the requests at the fake service and by what the profile then lists.
 */
#include "social/collections/UserStasheryPage.h"

#include "texts/TextDirection.h"

#include "api/records/community/StasheryItem.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/users/User.h"
#include "controls/lists/RefreshableListView.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "home/tests/HomePageFixture.h"
#include "social/collections/IStasheryEditor.h"
#include "social/collections/StasheryDataModel.h"
#include "social/collections/StasheryListModel.h"
#include "social/profile/ProfilePageNew.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace Quorbel::Testing {
namespace {

// Stands in for the rename and create popup, which is built elsewhere.
class RecordingEditor final : public IStasheryEditor {
public:
    // Has nothing to wait for, so the task is finished as soon as it is started. An update returns
    // the very item it was given; a creation returns what the test put in "created", which is null
    // unless set.
    QCoro::Task<std::shared_ptr<StasheryItem>> Show(QString titleText, std::shared_ptr<StasheryItem> updateItem) override
    {
        // The title is noted before the rename below, so the record shows what the page passed in:
        // "Create Collection / Trips" for an update, the bare title for a creation.
        calls << titleText + (updateItem ? QStringLiteral(" / ") + updateItem->title() : QString());
        if (updateItem && !renameTo.isEmpty())
            updateItem->set_title(renameTo);
        co_return updateItem ? updateItem : created;
    }
    QStringList calls;
    // Left empty, an update keeps its title.
    QString renameTo;
    std::shared_ptr<StasheryItem> created;
};

TEST(UserStasheryPageSizeTest, TilesTakeAsManyColumnsAsTheirSmallestEdgeAllows)
{
    struct Case {
        double width, minimum, size;
    };
    // The smallest edge decides the number of columns n, then the tile fills the width: (width - 4
    // * (n + 1)) / n. At 500 with 110 four columns fit, (500 - 20) / 4 = 120. At 300 both minimums
    // allow two columns, so both give (300 - 12) / 2 = 144.
    const Case cases[] = {{300, 140, 144}, {100, 140, 92}, {300, 110, 144}, {500, 110, 120}, {1000, 140, 162}};
    for (const Case& c : cases)
        EXPECT_NEAR(UserStasheryPage::ItemSizeFor(c.width, c.minimum), c.size, 1e-9) << c.width << " " << c.minimum;
}

// The collection page as the own profile's saved tab opens it, in the real
// shell against the fake's collections.
class UserStasheryPageTest : public HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        FakeProfiles::AddRoutes(service);
        ProfilePageNew::RegisterPageType();
        UserStasheryPage::RegisterPageType();
        // Shared with the fixture, which can so read the calls the pages make and prepare the
        // answers.
        IStasheryEditor::SetCurrent(editor);
        SignIn();
        home = LaunchHome();
        home->TabButton(HomePageTab::Profile)->click();
        profile = dynamic_cast<ProfilePageNew*>(home->SectionFrame(HomePageTab::Profile)->Content());
        ASSERT_TRUE(profile);
        // The saved tab is chosen only when both collections are there, since OpenCollection
        // clicks on a row by its position.
        ASSERT_TRUE(PumpUntil([this] { return profile->StasheryModel() && profile->StasheryModel()->rowCount() == 2; }));
        QTest::mouseClick(profile->rbSaved, Qt::LeftButton);
    }

    void TearDown() override
    {
        // Takes the recording editor out, so that no later test reaches the one of this fixture.
        IStasheryEditor::SetCurrent(nullptr);
        // Pipes are found by name and not owned by a page, so whatever a test left unread has to
        // be removed here.
        for (const QString& name : {ProfilePageNew::StasheryBackPipeName, ProfilePageNew::UserInfoPipeName,
                                   ProfilePageNew::StasheryDataPipeName})
            IO::Pipe<>(name).Clear();
        HomePageFixture::TearDown();
    }

    // A click on the collection's row in the saved tab.
    UserStasheryPage* OpenCollection(int row)
    {
        // The rectangle is relative to the viewport, which is why the click goes there. If it does
        // not lead to a collection page, the cast gives null and the caller's assertion stops the
        // test.
        const QRect rect = profile->mainView->visualRect(profile->StasheryModel()->index(row));
        QTest::mouseClick(profile->mainView->viewport(), Qt::LeftButton, {}, rect.center());
        auto* const page = qobject_cast<UserStasheryPage*>(Root()->Content());
        if (page)
            PumpUntil([page] { return page->Model()->rowCount() > 0; });
        return page;
    }

    // The confirmations on screen; a closed one stays until its fade ends.
    QList<ConfirmActionPopup*> Confirmations() const
    {
        // A popup that was closed still counts while it fades, so tests wait with LetPopupsClose
        // before they expect an empty list.
        QList<ConfirmActionPopup*> shown;
        for (ConfirmActionPopup* const popup : app->Window()->findChildren<ConfirmActionPopup*>())
            if (popup->isVisible())
                shown << popup;
        return shown;
    }
    // The condition is never true, so this is a plain wait of 600 ms that keeps the event loop
    // running.
    static void LetPopupsClose() { PumpUntil([] { return false; }, std::chrono::milliseconds(600)); }

    // Declared with its value so that it exists before SetUp hands it on.
    std::shared_ptr<RecordingEditor> editor = std::make_shared<RecordingEditor>();
    HomePage* home = nullptr;
    ProfilePageNew* profile = nullptr;
};

TEST_F(UserStasheryPageTest, AProfilesCollectionOpensWithItsPhotosAndItsCount)
{
    UserStasheryPage* const page = OpenCollection(0);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Model()->rowCount(), 7);
    // The name is isolated for text direction and the count stands outside the isolation, so it
    // keeps its place after a name of either direction.
    EXPECT_EQ(page->txtTitle->text(), TextDirection::Isolated(u"Trips") + QStringLiteral("(7)"));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/streams/show/s-trips.json")), 1);
    EXPECT_TRUE(page->CommandBar->isVisibleTo(page)) << "the owner's own collection";
    // The tile size follows the width inside the list, not the width of the page.
    EXPECT_DOUBLE_EQ(page->ItemSize(), UserStasheryPage::ItemSizeFor(page->CollectionView->viewport()->width(), 140));
}

TEST_F(UserStasheryPageTest, TheRequestFollowsTheCollectionsType)
{
    struct Case {
        QString type;
        QString path;
        QString includeUser;
        double minimum;
    };
    // A plain collection is asked for by its own id, s-food. The two sticker kinds are asked for
    // by the user's id, u-ann, with the kind in the path, and use the smaller edge of 110. Only
    // saved stickers ask for the user to be included; an empty text here means the parameter has
    // no value.
    const QList<Case> cases{{"", "/streams/show/s-food.json", "", 140},
                            {"saved_sticker", "/streams/show/saved_sticker/u-ann.json", "true", 110},
                            {"private_sticker", "/streams/show/private_sticker/u-ann.json", "", 110}};
    for (const Case& c : cases) {
        auto collection = std::make_shared<StasheryItem>();
        collection->set_id(QStringLiteral("s-food"));
        collection->set_title(QStringLiteral("Food"));
        collection->type = c.type;
        // The navigation parameters hold just the names of the pipes, so both pipes must be filled
        // before Navigate.
        IO::Pipe<std::shared_ptr<StasheryItem>>(ProfilePageNew::StasheryDataPipeName).Write(collection);
        IO::Pipe<std::shared_ptr<User>>(ProfilePageNew::UserInfoPipeName).Write(client->GetCurrentUser());
        Root()->Navigate(QString::fromLatin1(UserStasheryPage::PageType),
                         QVariantMap{{"UserInfo", ProfilePageNew::UserInfoPipeName},
                                     {"StasheryData", ProfilePageNew::StasheryDataPipeName}});
        auto* const page = qobject_cast<UserStasheryPage*>(Root()->Content());
        ASSERT_TRUE(page);
        // The three paths differ, so a count of one belongs to this round even though the service
        // keeps the requests of the earlier ones.
        ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(c.path) == 1; })) << c.path.toStdString();
        EXPECT_EQ(service.RequestsTo(c.path).first().QueryValue(QStringLiteral("include_user")), c.includeUser);
        EXPECT_EQ(page->MinItemSize(), c.minimum);
    }
}

TEST_F(UserStasheryPageTest, CancellingTheDeleteSendsNothingAndConfirmingItDropsTheCollectionFromTheProfile)
{
    UserStasheryPage* const page = OpenCollection(0);
    ASSERT_TRUE(page);
    QTest::mouseClick(page->deleteButton, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([this] { return Confirmations().size() == 1; }));
    QTest::mouseClick(Confirmations().first()->btnCancel, Qt::LeftButton);
    // The cancelled question must have faded before the next one is counted, or there would be
    // two.
    LetPopupsClose();
    EXPECT_TRUE(Confirmations().isEmpty());
    EXPECT_EQ(service.RequestCount(QStringLiteral("/streams/remove/s-trips.json")), 0);
    EXPECT_EQ(Root()->Content(), page);

    QTest::mouseClick(page->deleteButton, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([this] { return Confirmations().size() == 1; }));
    QTest::mouseClick(Confirmations().first()->btnConfirm, Qt::LeftButton);
    // Back on the home page, active again once the success message has
    // gone: the profile took the deleted collection from the back pipe.
    ASSERT_TRUE(PumpUntil([this] { return qobject_cast<HomePage*>(Root()->Content()) != nullptr; }));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/streams/remove/s-trips.json")), 1);
    auto* const back = qobject_cast<HomePage*>(Root()->Content());
    // The longer limit leaves room for the success message, which has to go before the home page
    // is active again.
    ASSERT_TRUE(PumpUntil([back] { return back->IsActivated(); }, std::chrono::milliseconds(8000)));
    // An empty pipe shows that the profile has taken the collection out, and the row count below
    // that it used it: two rows became one.
    EXPECT_TRUE(IO::Pipe<>(ProfilePageNew::StasheryBackPipeName).IsEmpty());
    EXPECT_EQ(profile->StasheryModel()->rowCount(), 1);
    back->TabButton(HomePageTab::Profile)->click();
    auto* const again = dynamic_cast<ProfilePageNew*>(back->SectionFrame(HomePageTab::Profile)->Content());
    ASSERT_TRUE(again);
    ASSERT_TRUE(PumpUntil([again] { return again->StasheryModel() && again->StasheryModel()->rowCount() == 1; }));
    EXPECT_EQ(again->StasheryModel()->At(0)->id(), QStringLiteral("s-food"));
}

TEST_F(UserStasheryPageTest, TheCommandsAreOffWhileADeleteRuns)
{
    service.RoutePrefix("POST", QStringLiteral("/streams/remove/"), [](const FakeRequest&) {
        // The delay of 400 ms keeps the delete running while the two buttons are tried, and the
        // refusal makes it end without leaving the page.
        FakeAnswer answer = FakeAnswer::Json({{"status", "error"}, {"reason", "server_busy"}});
        answer.DelayMs = 400;
        return answer;
    });
    UserStasheryPage* const page = OpenCollection(0);
    ASSERT_TRUE(page);
    QTest::mouseClick(page->deleteButton, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([this] { return Confirmations().size() == 1; }));
    QTest::mouseClick(Confirmations().first()->btnConfirm, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([page] { return page->IsRequesting(); }));
    EXPECT_FALSE(page->deleteButton->isEnabled());
    EXPECT_FALSE(page->editButton->isEnabled());
    // Test clicks reach a disabled button without effect, so these prove that neither a question
    // nor the editor opens during the request.
    QTest::mouseClick(page->deleteButton, Qt::LeftButton);
    QTest::mouseClick(page->editButton, Qt::LeftButton);
    LetPopupsClose();
    EXPECT_TRUE(Confirmations().isEmpty()) << "no second question";
    EXPECT_TRUE(editor->calls.isEmpty());
    ASSERT_TRUE(PumpUntil([page] { return !page->IsRequesting(); }));
    EXPECT_TRUE(page->deleteButton->isEnabled());
    EXPECT_EQ(service.RequestCount(QStringLiteral("/streams/remove/s-trips.json")), 1);
    EXPECT_EQ(Root()->Content(), page) << "a refused delete keeps the page";
}

TEST_F(UserStasheryPageTest, TheServicesOwnCollectionsAreNeitherRenamedNorDeleted)
{
    UserStasheryPage* const page = OpenCollection(0);
    ASSERT_TRUE(page);
    for (const char* title : {"Reposts", "Memes", "Stickers"}) {
        // Changes the title on the page's own item, so one open page can play all three
        // collections without loading them.
        page->CollectionItem()->set_title(QString::fromLatin1(title));
        QTest::mouseClick(page->deleteButton, Qt::LeftButton);
        QTest::mouseClick(page->editButton, Qt::LeftButton);
        PumpShortly();
        EXPECT_TRUE(Confirmations().isEmpty()) << title;
        EXPECT_TRUE(editor->calls.isEmpty()) << title;
    }
    // With an ordinary title the same button works again: the page looks at the title when clicked
    // and not just when it opens.
    page->CollectionItem()->set_title(QStringLiteral("Trips"));
    editor->renameTo = QStringLiteral("Journeys");
    QTest::mouseClick(page->editButton, Qt::LeftButton);
    // The new name replaces the old one while the count of seven stays.
    ASSERT_TRUE(PumpUntil([page] { return page->txtTitle->text() == TextDirection::Isolated(u"Journeys") + QStringLiteral("(7)"); }));
    EXPECT_EQ(editor->calls, QStringList{"Create Collection / Trips"});
}

TEST_F(UserStasheryPageTest, ACreatedCollectionComesFirstInTheSavedTab)
{
    auto made = std::make_shared<StasheryItem>();
    made->set_id(QStringLiteral("s-new"));
    made->set_title(QStringLiteral("New"));
    // What the editor will return as the new collection; no dialog is shown.
    editor->created = made;
    client->GetCurrentUser()->set_Streams_count(3);
    QTest::mouseClick(profile->CreateNewStasherybtn, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([this] { return profile->StasheryModel()->rowCount() == 3; }));
    // Two collections were listed before, and the new one takes row 0 instead of being added at
    // the end.
    EXPECT_EQ(profile->StasheryModel()->At(0)->id(), QStringLiteral("s-new"));
    EXPECT_EQ(profile->UserInfo()->Streams_count(), 3);
    EXPECT_EQ(editor->calls, QStringList{"Create Collection"});
}

} // namespace
} // namespace Quorbel::Testing
