/*
 * Checks that a collection of lists reports one merged state: loading while a member loads, an
 * error once a member has failed, and the no-data text when its lists have loaded empty. Scripted
 * models take the place of the network, so a test decides when and how a request is answered and
 * then pumps the event loop until the load has settled. Tests add the lists first, drive them by
 * hand or through Load, and read the page's states afterwards.
 */
#include "api/tests/lists/ScriptedListModel.h"

#include "api/lists/DataModelCollection.h"
#include "api/lists/InternetAccess.h"
#include "api/lists/ModelStates.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel::Network::DataModel {
namespace {

using Quorbel::Testing::PumpUntil;
using Quorbel::Testing::ScriptedListModel;

class DataModelCollectionTest : public testing::Test {
protected:
    // The probe is shared by the whole process, and the no-data panel depends on it. It is set to
    // online before each test and taken out again in TearDown, so it does not leak into other
    // tests.
    void SetUp() override { InternetAccess::SetProbe([] { return true; }); }
    void TearDown() override { InternetAccess::SetProbe(nullptr); }

    // Answers the newest request, so it also works on a list that has loaded before: on a second
    // load the index is 1. The ASSERT leaves only this helper when the wait times out; the calling
    // test goes on.
    static void Load(ScriptedListModel& model, std::optional<PageAnswer<QString>> answer)
    {
        model.fetchMore({});
        model.Answer(model.Requests.size() - 1, std::move(answer));
        ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning(); }));
    }
    static PageAnswer<QString> ErrorAnswer()
    {
        PageAnswer<QString> answer;
        answer.Error = std::make_exception_ptr(std::runtime_error("HTTP 500"));
        return answer;
    }
};

TEST_F(DataModelCollectionTest, MergesTheStatesOfItsLists)
{
    DataModelCollection page;
    // Without members the count is 10, so it must not be read as a number of lists yet.
    EXPECT_EQ(page.States()->ItemCount(), 10);
    EXPECT_EQ(page.States()->ContentNoDataVisibility(), Visibility::Collapsed);
    EXPECT_EQ(page.States()->PagingErrorVisibility(), Visibility::Collapsed);

    // Declared after the page, the lists are destroyed before it while still being members, so the
    // collection has to cope with members that vanish.
    ScriptedListModel photos, users, tags;
    page.Add(&photos);
    page.Add(&users);
    page.Add(&tags);
    photos.fetchMore({});
    users.fetchMore({});
    EXPECT_TRUE(page.States()->IsLoading());
    photos.AnswerFrom(0, 5);
    ASSERT_TRUE(PumpUntil([&] { return !photos.IsLoadRunning(); }));
    EXPECT_TRUE(page.States()->IsLoading()) << "one list is still loading";
    users.Answer(0, PageAnswer<QString>::Items({}));
    ASSERT_TRUE(PumpUntil([&] { return !users.IsLoadRunning(); }));
    EXPECT_FALSE(page.States()->IsLoading());
    // photos holds 5 items, users none and tags has not loaded, which gives 1 and not 5.
    EXPECT_EQ(page.States()->ItemCount(), 1) << "lists that hold items, not items";
    EXPECT_EQ(page.States()->ContentNoDataVisibility(), Visibility::Collapsed);

    // One answer is kept and copied, because exception pointers compare by the exception object
    // and not by its text. A second ErrorAnswer() would hold another object and the Failure checks
    // below would not match.
    const PageAnswer<QString> failed = ErrorAnswer();
    Load(tags, failed);
    EXPECT_EQ(page.States()->NetworkErrorVisibility(), Visibility::Visible);
    // The paging error shows because the merged count is 1: there is content on the page beside
    // the failure.
    EXPECT_EQ(page.States()->PagingErrorVisibility(), Visibility::Visible);
    EXPECT_EQ(page.States()->RefreshVisibility(), Visibility::Visible);
    // The page's bar tells what the failing list met.
    EXPECT_EQ(tags.States()->Failure(), failed.Error);
    EXPECT_EQ(page.States()->Failure(), failed.Error);
}

TEST_F(DataModelCollectionTest, AllEmptyListsShowTheMergedNoDataText)
{
    DataModelCollection page;
    ScriptedListModel photos, users;
    page.Add(&photos);
    page.Add(&users);
    Load(photos, PageAnswer<QString>::Items({}));
    Load(users, PageAnswer<QString>::Items({}));
    EXPECT_EQ(page.States()->ItemCount(), 0);
    EXPECT_EQ(page.States()->contentNoDataVisibilitydef(), Visibility::Visible);
    EXPECT_EQ(page.States()->ContentNoDataVisibility(), Visibility::Visible);
}

TEST_F(DataModelCollectionTest, ReloadRetriesEveryListInOrderAndPassesOnCanExecuteChanges)
{
    DataModelCollection page;
    ScriptedListModel first, second;
    page.Add(&first);
    page.Add(&second);
    Load(first, ErrorAnswer());
    Load(second, ErrorAnswer());
    std::vector<const ScriptedListModel*> order;
    // Connected only after both failed loads, so that the changes those loads raise are not
    // recorded.
    QObject::connect(first.ReloadCommand(), &ICommand::CanExecuteChanged, [&] { order.push_back(&first); });
    QObject::connect(second.ReloadCommand(), &ICommand::CanExecuteChanged, [&] { order.push_back(&second); });
    int passedOn = 0;
    QObject::connect(page.ReloadCommand(), &ICommand::CanExecuteChanged, [&] { ++passedOn; });

    ASSERT_TRUE(page.ReloadCommand()->CanExecute({}));
    page.ReloadCommand()->Execute({});
    EXPECT_EQ(order, (std::vector<const ScriptedListModel*>{&first, &second}));
    // One failed load and one retry. Both retries are requested before Execute returns, since
    // nothing is pumped in between.
    EXPECT_EQ(first.Requests.size(), 2u);
    EXPECT_EQ(second.Requests.size(), 2u);
    EXPECT_EQ(passedOn, 2);
}

TEST_F(DataModelCollectionTest, RemovedClearedAndDestroyedListsNoLongerCount)
{
    DataModelCollection page;
    ScriptedListModel kept;
    // Held by pointer so that one list can be destroyed while the page lives on. The collection
    // does not own its members.
    auto removed = std::make_unique<ScriptedListModel>();
    auto destroyed = std::make_unique<ScriptedListModel>();
    page.Add(&kept);
    page.Add(removed.get());
    page.Add(destroyed.get());
    ASSERT_TRUE(page.Remove(removed.get()));
    // The failure comes after the removal, so a list that was still followed would turn the panel
    // visible.
    Load(*removed, ErrorAnswer());
    EXPECT_EQ(page.States()->NetworkErrorVisibility(), Visibility::Collapsed);

    // No Remove call here: destroying the list alone brings the count from 2 to 1.
    destroyed.reset();
    EXPECT_EQ(page.Count(), 1);
    Load(kept, PageAnswer<QString>::Items({"a"}));
    EXPECT_EQ(page.States()->ItemCount(), 1);

    // A collection inside another reports like a list.
    DataModelCollection outer;
    outer.Add(&page);
    page.Clear();
    Load(kept, ErrorAnswer());
    EXPECT_EQ(page.States()->NetworkErrorVisibility(), Visibility::Collapsed) << "cleared members are not followed";
    // Added after Clear, this list shows that the page still follows new members and that an error
    // climbs two levels, from the list to the page to the outer collection.
    ScriptedListModel failing;
    page.Add(&failing);
    Load(failing, ErrorAnswer());
    EXPECT_EQ(outer.States()->NetworkErrorVisibility(), Visibility::Visible);
}

} // namespace
} // namespace Quorbel::Network::DataModel
