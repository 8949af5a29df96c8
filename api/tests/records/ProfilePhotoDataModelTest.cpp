/*
 * Drives a paged photo list against a fake service and checks which photos and stickers it keeps.
 * The fixture's route picks its answer by the request's offset, and the helpers fetch page after
 * page, waiting for each load to settle before the next. The first test follows one model through
 * paging, a refresh and a failing reload; the second gives a new model per bad answer and reads
 * the failure from its states.
 */
#include "api/records/community/ProfilePhotoDataModel.h"

#include "api/answers/FailureText.h"
#include "api/lists/ModelStates.h"
#include "api/tests/lists/SignedInFixture.h"

#include "core/json/QtJson.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeRequest;
using Testing::PumpUntil;

nlohmann::json Photos(std::initializer_list<const char*> ids)
{
    auto list = nlohmann::json::array();
    for (const char* id : ids)
        list.push_back({{"id", id}});
    return list;
}

QStringList PhotoIds(const QList<std::shared_ptr<Photo>>& photos)
{
    QStringList ids;
    for (const auto& photo : photos)
        ids << photo->ID();
    return ids;
}

class ProfilePhotoDataModelTest : public Testing::SignedInFixture {
protected:
    ProfilePhotoDataModelTest()
    {
        // Two photos a page, then an empty page; every page brings stickers of its own.
        service.Route("GET", "/profile/photos.json", [this](const FakeRequest& request) {
            if (failing)
                return FakeAnswer::Json({{"status", "error"}, {"reason", "user_not_found"}});
            const QString offset = request.QueryValue("offset");
            // Built as an explicit array because a default json value is null: an offset past the
            // second page has to answer with an empty list of photos, not with none at all.
            nlohmann::json photos = Photos({});
            if (offset == "0")
                photos = Photos({"p1", "p2"});
            else if (offset == "2")
                // p2 again, and a repost of p1 under its own id.
                photos = {{{"id", "p2"}}, {{"id", "r1"}, {"origin", {{"id", "p1"}}}}};
            const nlohmann::json stickers = offset == "0" ? Photos({"s1", "s2"}) : Photos({"s3"});
            return FakeAnswer::Json({{"status", "success"}, {"response", {{"stickers", stickers}, {"photos", photos}}}});
        });
    }

    // A failed ASSERT leaves only this helper, so a caller goes on with its own checks after a
    // timeout.
    static void Settled(ProfilePhotoDataModel& model)
    {
        ASSERT_TRUE(PumpUntil([&] { return !model.IsLoadRunning() && !model.ItemsLoading(); }));
    }

    static void ScrollToTheEnd(ProfilePhotoDataModel& model)
    {
        // Two pages with photos and an empty one need three fetches; the bound of 5 stops the loop
        // if the model never reports its end.
        for (int i = 0; i < 5 && model.canFetchMore({}); ++i) {
            model.fetchMore({});
            Settled(model);
        }
    }

    // The route reads this on each request, so a test can turn the service bad halfway through.
    bool failing = false;
};

TEST_F(ProfilePhotoDataModelTest, CollectsTheStickersOfTheFirstAnswerOnly)
{
    ProfilePhotoDataModel model(ByOffset("profile/photos.json", 2));
    int userReloads = 0;
    model.ReloadUser = [&userReloads] { ++userReloads; };
    ScrollToTheEnd(model);
    EXPECT_EQ(PhotoIds(model.Items()), (QStringList{"p1", "p2", "r1"})) << "a photo comes once, by its own id";
    EXPECT_EQ(PhotoIds(model.Stickers()), (QStringList{"s1", "s2"})) << "a later page's stickers are ignored";
    EXPECT_TRUE(model.States()->PagingEnded());

    auto refresh = model.Refresh();
    ASSERT_TRUE(Testing::Settle(refresh).IsCompletedSuccessfully());
    EXPECT_EQ(PhotoIds(model.Stickers()), (QStringList{"s1", "s2"})) << "a refresh collects them again";

    failing = true;
    // Nothing waits for the answer here: the user reload and the emptied stickers are expected as
    // soon as Reload() returns. The count of 1 also shows that neither paging nor Refresh() asked
    // for the user.
    model.Reload();
    EXPECT_EQ(userReloads, 1);
    EXPECT_TRUE(model.Stickers().isEmpty());
}

// The failure is kept for the list's bar to say in its own words.
TEST_F(ProfilePhotoDataModelTest, AnAnswerWithoutPhotosOrWithAnErrorIsANetworkErrorThatSaysWhy)
{
    const nlohmann::json withoutPhotos = {{"status", "success"}, {"response", {{"stickers", Photos({"s1"})}}}};
    const std::pair<nlohmann::json, QString> cases[] = {
        {withoutPhotos, FailureText::Unreadable()},
        {nlohmann::json{{"status", "error"}}, FailureText::ServiceRefused()},
    };
    for (const auto& [body, said] : cases) {
        // This route has to take the place of the one the fixture's constructor set for the same
        // path. The body is captured by value, so the handler owns its copy.
        service.Route("GET", "/profile/photos.json", [body](const FakeRequest&) { return FakeAnswer::Json(body); });
        ProfilePhotoDataModel model(ByOffset("profile/photos.json", 2));
        model.fetchMore({});
        Settled(model);
        EXPECT_EQ(model.States()->NetworkErrorVisibility(), Platform::Visibility::Visible) << body.dump();
        EXPECT_EQ(FailureText::Of(model.States()->Failure()), said) << body.dump();
        EXPECT_TRUE(model.Items().isEmpty());
    }
}

} // namespace
} // namespace Quorbel
