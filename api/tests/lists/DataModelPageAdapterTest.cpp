/*
 * Takes a page adapter through a failing load and a retry, and checks that its loading and error
 * flags follow the list. The scripted model is answered by hand, so the flags can be read between
 * the steps.
 */
#include "api/tests/lists/ScriptedListModel.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "api/lists/InternetAccess.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel::Network::DataModel {
namespace {

TEST(DataModelPageAdapterTest, ThePageChromeFollowsTheListAndRetriesIt)
{
    InternetAccess::SetProbe([] { return true; });
    Quorbel::Testing::ScriptedListModel model;
    auto* page = new DataModelPageAdapter(model); // belongs to the model's states
    int notices = 0;
    QObject::connect(page, &Quorbel::IDataModel::StatesChanged, [&] { ++notices; });

    model.fetchMore({});
    EXPECT_TRUE(page->LoadingVisibility());
    model.Fail(0);
    ASSERT_TRUE(Quorbel::Testing::PumpUntil([&] { return !model.IsLoadRunning(); }));
    EXPECT_FALSE(page->LoadingVisibility());
    EXPECT_TRUE(page->NetworkErrorVisibility());
    // A lower bound, because one step may raise more than one notice.
    EXPECT_GE(notices, 3);

    page->Reload();
    EXPECT_EQ(model.Requests.size(), 2u);
    // Cleared as soon as the retry starts, before it is answered.
    EXPECT_FALSE(page->NetworkErrorVisibility());
    InternetAccess::SetProbe(nullptr);
}

} // namespace
} // namespace Quorbel::Network::DataModel
