/*
 * Pins down which property names the state object raises, in what order, and how its panels derive
 * from item count, error and connection. Both tests are tables that run each row on a fresh
 * object, so no row depends on the one before. The connection comes from a probe shared by the
 * process, which the second test replaces for each row and removes at the end.
 */
#include "api/lists/InternetAccess.h"
#include "api/lists/ModelStates.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace Quorbel::Network::DataModel {
namespace {

TEST(ModelStatesTest, SettersRaiseTheirNamesInOrderAndOnlyOnChange)
{
    // A setter also raises the names of the panels derived from its value. IsLoading and
    // LoadingVisibility are two views of one value, so either setter raises both. Setting the
    // count to its starting value of 0 raises nothing, while the no-data default raises its names
    // even when it stays the same.
    struct Case {
        const char* name;
        std::function<void(ModelStates&)> change;
        QStringList raised;
    } const cases[] = {
        {"ItemCount", [](ModelStates& s) { s.SetItemCount(4); },
         {"ItemCount", "ContentNoDataVisibility", "ContentErrorVisibility", "PagingErrorVisibility"}},
        {"ItemCount unchanged", [](ModelStates& s) { s.SetItemCount(0); }, {}},
        {"IsLoading", [](ModelStates& s) { s.SetIsLoading(true); }, {"IsLoading", "LoadingVisibility"}},
        {"LoadingVisibility", [](ModelStates& s) { s.SetLoadingVisibility(Visibility::Visible); },
         {"IsLoading", "LoadingVisibility"}},
        {"PagingEnded", [](ModelStates& s) { s.SetPagingEnded(true); }, {"PagingEnded"}},
        {"NetworkErrorVisibility", [](ModelStates& s) { s.SetNetworkErrorVisibility(Visibility::Visible); },
         {"NetworkErrorVisibility", "ContentErrorVisibility", "PagingErrorVisibility"}},
        {"RefreshVisibility", [](ModelStates& s) { s.SetRefreshVisibility(Visibility::Visible); },
         {"RefreshVisibility"}},
        {"no-data default, unchanged", [](ModelStates& s) { s.set_contentNoDataVisibilitydef(Visibility::Collapsed); },
         {"contentNoDataVisibilitydef", "ContentNoDataVisibility"}},
    };
    for (const Case& c : cases) {
        ModelStates states;
        QStringList raised;
        // Connected before the change, so the list holds exactly what this one setter raised.
        QObject::connect(&states, &ModelStates::PropertyChanged, [&](const QString& name) { raised << name; });
        c.change(states);
        EXPECT_EQ(raised, c.raised) << c.name;
    }
}

TEST(ModelStatesTest, DerivedPanelsFollowCountErrorAndConnection)
{
    // An error shows in one panel only: with 0 items as the content error, with 5 as the paging
    // error, online or not. The no-data panel needs 0 items, no error and a connection.
    struct Case {
        bool online;
        int items;
        bool error;
        Visibility noData, contentError, pagingError;
    } const cases[] = {
        {true, 0, false, Visibility::Visible, Visibility::Collapsed, Visibility::Collapsed},
        {true, 0, true, Visibility::Collapsed, Visibility::Visible, Visibility::Collapsed},
        {true, 5, true, Visibility::Collapsed, Visibility::Collapsed, Visibility::Visible},
        {false, 0, false, Visibility::Collapsed, Visibility::Collapsed, Visibility::Collapsed},
        {false, 0, true, Visibility::Collapsed, Visibility::Visible, Visibility::Collapsed},
        {false, 5, true, Visibility::Collapsed, Visibility::Collapsed, Visibility::Visible},
    };
    for (const Case& c : cases) {
        // The lambda refers to the current row, so it must be replaced or removed before that row
        // goes away.
        InternetAccess::SetProbe([&] { return c.online; });
        ModelStates states;
        states.SetItemCount(c.items);
        states.SetNetworkErrorVisibility(c.error ? Visibility::Visible : Visibility::Collapsed);
        // Set to visible in every row, so that a collapsed no-data panel is due to the count, the
        // error or the connection.
        states.set_contentNoDataVisibilitydef(Visibility::Visible);
        SCOPED_TRACE(testing::Message() << "online " << c.online << " items " << c.items << " error " << c.error);
        EXPECT_EQ(states.ContentNoDataVisibility(), c.noData);
        EXPECT_EQ(states.ContentErrorVisibility(), c.contentError);
        EXPECT_EQ(states.PagingErrorVisibility(), c.pagingError);
    }
    InternetAccess::SetProbe(nullptr);
}

} // namespace
} // namespace Quorbel::Network::DataModel
