#pragma once

#include "api/tests/support/FakePeople.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/tests/support/FakeSearch.h"
#include "home/tests/HomePageFixture.h"
#include "social/profile/ProfilePageNew.h"

namespace Quorbel::Testing {

// The real shell against the fake service's people, suggestions, interests
// and Facebook lookup; every user name leads to the real profile page.
class FindingPeopleFixture : public HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        FakeProfiles::AddRoutes(service);
        FakeSearch::AddRoutes(service);
        people.AddRoutes(service);
        ProfilePageNew::RegisterPageType();
    }

    FakePeople people;
};

} // namespace Quorbel::Testing
