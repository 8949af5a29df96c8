#pragma once

#include "api/client/Merovant.h"
#include "api/lists/InternetAccess.h"
#include "api/tests/support/FakeFeed.h"

namespace Quorbel::Testing {

// The explore page's world for a test: the fake's feeds, sections and
// pictures, the source tree's assets (the page's icons) and a machine that
// counts as online.
inline void ServeExplore(FakeCommunityService& service)
{
    qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    FakeFeed::AddRoutes(service);
    FakeFeed::AddExploreRoutes(service);
    Merovant::SetConnectivityProbe([] { return true; });
    Network::DataModel::InternetAccess::SetProbe([] { return true; });
}

inline void StopServingExplore()
{
    Network::DataModel::InternetAccess::SetProbe(nullptr);
    Merovant::SetConnectivityProbe({});
}

} // namespace Quorbel::Testing
