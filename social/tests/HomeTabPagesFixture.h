/*
 * Before each test, fills the fake service with explore, feed, hashtag and search routes, hands
 * the client to the two tab pages and registers the four page types, then clears the clients and
 * stops explore's fakes after it.
 */
#pragma once

#include "api/tests/support/FakeFeed.h"
#include "api/tests/support/FakeHashtags.h"
#include "api/tests/support/FakeSearch.h"
#include "home/tests/HomePageFixture.h"
#include "social/explore/ActionableExplorePage.h"
#include "social/feed/MyNetworkPage.h"
#include "social/hashtags/HashtagPage.h"
#include "social/search/SearchResultsPage.h"
#include "social/tests/explore/ExploreFakes.h"

namespace Quorbel::Testing {

// The real home page against the fake, with its real feed and explore pages
// and the real hashtag and search pages they open.
class HomeTabPagesFixture : public HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        ServeExplore(service);
        // The derived tests wait for the chip "#dogs" on the feed and click it, so that tag has to
        // stay in this list.
        FakeFeed::AddFollowedTags(service, {"sunset", "dogs"});
        FakeHashtags::AddRoutes(service);
        FakeSearch::AddRoutes(service);
        MyNetworkPage::SetClient(client);
        ActionableExplorePage::SetClient(client);
        // The loop deduces one element type from the braces, so a function added here must share
        // the others' signature.
        for (void (*registerPage)() : {&MyNetworkPage::RegisterPageType, &ActionableExplorePage::RegisterPageType,
                                       &HashtagPage::RegisterPageType, &SearchResultsPage::RegisterPageType})
            registerPage();
    }

    void TearDown() override
    {
        HomePageFixture::TearDown();
        // The client is set through static calls, not on this fixture, so it has to be reset by
        // hand here.
        MyNetworkPage::SetClient(nullptr);
        ActionableExplorePage::SetClient(nullptr);
        StopServingExplore();
    }
};

} // namespace Quorbel::Testing
