/*
 * Drives the photo actions (like, unlike, repost, unrepost, sticker saving and reloading) against
 * a local fake service and checks what the photo, the user and the service hold afterwards. The
 * fixture points the request session at the service, installs a fake sign-in gate and collects the
 * messages shown to the user. A test routes answers by method and path, runs an action until its
 * task settles, then compares the photo's state, the messages and the number of requests sent. The
 * state left by one action is often the starting point of the next, so the order of steps within a
 * test matters.
 */
#include "api/actions/ActionMessages.h"
#include "api/actions/PhotoExt.h"
#include "api/answers/FailureText.h"
#include "api/records/community/FullPhotoInfoData.h"
#include "api/records/community/Photo.h"
#include "api/tests/actions/FakeSignInGate.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "api/users/SimpleUser.h"

#include "core/json/QtJson.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "texts/TextDirection.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeCommunityService;
using Testing::FakeRequest;
using Testing::FakeRequestSession;
using Testing::FakeSignInGate;
using Testing::Settle;

// The gate and the message sink are process-wide, so the constructor installs them and the
// destructor takes them out again. Members are built in declaration order, and m_installed needs a
// finished m_session.
class PhotoActionsTest : public testing::Test {
protected:
    PhotoActionsTest()
    {
        m_session->BaseAddress = m_service.BaseUrl();
        ISignInGate::SetCurrent(m_gate);
        // Expected messages in the tests are plain strings, so the text is compared after
        // WithoutIsolates. The lambda holds this, which ties the sink's life to the fixture's.
        ActionMessages::SetSink([this](const QString& text) { m_messages << TextDirection::WithoutIsolates(text); });
        m_photo->set_id("9");
        // The owner's name ends up in the blocked message: "ann" gives "@ann blocked you."
        auto owner = std::make_shared<SimpleUser>();
        owner->set_username("ann");
        m_photo->set_user(owner);
    }

    ~PhotoActionsTest() override
    {
        // The sink must go in the destructor body: m_messages is destroyed right after it, and a
        // later message would write to a dead list.
        ActionMessages::SetSink(nullptr);
        ISignInGate::SetCurrent(nullptr);
    }

    // Routes a POST to a fixed answer. The status defaults to 200, so a body such as Blocked
    // arrives as an HTTP success and is a refusal by its content alone.
    void Answer(const QString& path, const nlohmann::json& body, int status = 200)
    {
        m_service.Route("POST", path, [body, status](const FakeRequest&) { return FakeAnswer::Json(body, status); });
    }

    // Takes the task by value so that it lives until Settle has finished with it. The if constexpr
    // lets the same helper serve tasks that return nothing.
    template <typename T>
    T Run(QCoro::Task<T> task)
    {
        auto outcome = Settle(task);
        if constexpr (!std::is_void_v<T>)
            return outcome.Value();
    }

    FakeCommunityService m_service;
    std::shared_ptr<FakeRequestSession> m_session = std::make_shared<FakeRequestSession>();
    std::unique_ptr<FakeRequestSession::Installation> m_installed = FakeRequestSession::Install(m_session, 2000);
    std::shared_ptr<FakeSignInGate> m_gate = std::make_shared<FakeSignInGate>();
    std::shared_ptr<Photo> m_photo = std::make_shared<Photo>();
    QStringList m_messages;
};

const nlohmann::json Success = {{"status", "success"}};
// The same body reads differently by action: a like turns it into the blocked message, while
// saving a sticker gives the general refusal.
const nlohmann::json Blocked = {{"status", "error"}, {"reason", "user_action_blocked"}};

TEST_F(PhotoActionsTest, ALikeThatSucceedsCountsAndRaisesTheLikeNames)
{
    Answer("/photos/likes/add/7.json", Success);
    // The photo has id 9 and its origin id 7. Only the path with 7 is routed, so a like sent for
    // the photo itself would not find this answer.
    const auto origin = std::make_shared<Photo>();
    origin->set_id("7");
    m_photo->set_origin(origin);
    m_photo->set_likes_count(4);
    QStringList names;
    // Subscribed after the count is set, so the names raised by the setup stay out of the list.
    m_photo->SubscribePropertyChanged([&names](const QString& name) { names << name; });

    EXPECT_TRUE(Run(m_photo->LikePhoto()));
    // The like is sent for the origin, but the count that goes from 4 to 5 is the one on the photo
    // the user tapped.
    EXPECT_EQ(m_photo->likes_count(), 5);
    EXPECT_EQ(m_photo->is_liked(), true);
    EXPECT_EQ(m_service.LastRequest().FormField("id"), "7") << "the origin's identifier is sent";
    // The whole list is compared in order: the count's names come first, then the liked state's,
    // then those of the values derived from them. A property added to or dropped from the like's
    // notifications must be changed here too.
    EXPECT_EQ(names, (QStringList{"LikesCount", "likes_count", "IsLiked", "is_liked", "Is_LikeBrush",
                                  "LikeCountIsZeroVisibilityFunc", "LikeToVisibilityInv", "LikeToVisibility",
                                  "LikeText", "RepostTextForeground"}));
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_FALSE(m_photo->ActionInProgress());

    // The return value is the liked state after the call, so it is true although this call changed
    // nothing.
    EXPECT_TRUE(Run(m_photo->LikePhoto())) << "a liked photo stays liked";
    EXPECT_EQ(m_service.RequestCount("/photos/likes/add/7.json"), 1) << "and nothing more is sent";
    EXPECT_EQ(m_photo->likes_count(), 5);
}

TEST_F(PhotoActionsTest, FailuresPutTheStateBackWithTheirMessage)
{
    // Each failure says what went wrong rather than one network message for all, so the user knows whether to retry.
    struct Case {
        const char* name;
        std::function<void(FakeCommunityService&)> route;
        const char* message; // nullptr: none
    };
    // From top to bottom: a known reason gets its own words, a body of null counts as unreadable,
    // and a 500 blames the service. A 403 shows the service's message when there is one and a
    // general refusal when there is none.
    const Case cases[] = {
        {"blocked",
         [](FakeCommunityService& s) {
             s.Route("POST", "/photos/likes/add/9.json", [](const FakeRequest&) { return FakeAnswer::Json(Blocked); });
         },
         "@ann blocked you."},
        {"null body",
         [](FakeCommunityService& s) {
             s.Route("POST", "/photos/likes/add/9.json", [](const FakeRequest&) { return FakeAnswer::Raw("null"); });
         },
         "The service sent an answer that could not be read."},
        {"server error",
         [](FakeCommunityService& s) {
             s.Route("POST", "/photos/likes/add/9.json",
                     [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 500); });
         },
         "The service could not handle the request. Try again later."},
        {"refused with the service's message",
         [](FakeCommunityService& s) {
             s.Route("POST", "/photos/likes/add/9.json", [](const FakeRequest&) {
                 return FakeAnswer::Json({{"status", "error"}, {"message", "Likes are paused."}}, 403);
             });
         },
         "Likes are paused."},
        {"refused",
         [](FakeCommunityService& s) {
             s.Route("POST", "/photos/likes/add/9.json",
                     [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 403); });
         },
         "The service refused the request."},
        {"dropped, and the photo's reload fails too",
         [](FakeCommunityService& s) {
             // This test routes no GET for /photos/show/9.json, so the reload after the drop
             // brings no state to take over and the photo falls back to unliked with 3 likes.
             s.Route("POST", "/photos/likes/add/9.json", [](const FakeRequest&) { return FakeAnswer::Drop(); });
         },
         "The connection dropped after your change was sent, so it may have been made. Check what is shown now "
         "before you try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.clear();
        // The state starts as unknown, yet is expected to be false afterwards: a failed like
        // settles an unknown state as not liked.
        m_photo->set_IsLiked(std::nullopt);
        m_photo->set_likes_count(3);
        // The cases share one path and rely on the newest route replacing the one before.
        c.route(m_service);
        EXPECT_FALSE(Run(m_photo->LikePhoto()));
        EXPECT_EQ(m_photo->is_liked(), false);
        EXPECT_EQ(m_photo->likes_count(), 3);
        EXPECT_EQ(m_messages, QStringList{c.message});
        EXPECT_FALSE(m_photo->ActionInProgress());
    }

    m_messages.clear();
    m_photo->set_is_liked(true);
    // The refusal comes with status 200 and a reason but no message, so the text has to come from
    // the reason's mapping.
    m_service.Route("POST", "/photos/likes/remove/9.json", [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "error"}, {"reason", "photo_not_found"}});
    });
    // True means still liked, not that the unlike worked.
    EXPECT_TRUE(Run(m_photo->UnLikePhoto())) << "a failed unlike leaves the photo liked";
    EXPECT_EQ(m_messages, QStringList{"The service refused the request."}) << "the mapping's words, not the reason code";
}

// Each change goes out once when its connection drops, says that it may
// have been made and shows what the service holds; an unlike too, which
// said nothing without an answer and the service's reason code on a 500.
TEST_F(PhotoActionsTest, AChangeWhoseAnswerIsLostIsSentOnceSaysSoAndTakesTheServicesState)
{
    // Stands for what the service holds. The add and remove routes change it and the show route
    // reports it, so a reload tells whether the change arrived.
    bool liked = false;
    m_service.Route("POST", "/photos/likes/add/9.json", [&liked](const FakeRequest&) {
        liked = true;
        return FakeAnswer::Json(Success);
    });
    m_service.Route("POST", "/photos/likes/remove/9.json", [&liked](const FakeRequest&) {
        liked = false;
        return FakeAnswer::Json(Success);
    });
    m_service.Route("GET", "/photos/show/9.json", [&liked](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"id", "9"}, {"is_liked", liked}, {"likes_count", liked ? 4 : 3}});
    });
    // In the dropped cases the service's state stays as it was, while in the answer lost cases the
    // route has already changed it. Take "like made, answer lost": the photo starts unliked with 3
    // likes, the add route sets liked, the answer goes missing, and the reload brings back
    // is_liked true with 4 likes, so LikePhoto returns true.
    struct Case {
        const char* name;
        bool like;
        FakeAnswer failure;
        QString message;
        bool likedAfter;
    } const cases[] = {
        {"like dropped", true, FakeAnswer::Drop(), FailureText::ChangeMayHaveBeenMade(), false},
        {"like made, answer lost", true, FakeAnswer::Lost(), FailureText::ChangeMayHaveBeenMade(), true},
        {"unlike dropped", false, FakeAnswer::Drop(), FailureText::ChangeMayHaveBeenMade(), true},
        {"unlike made, answer lost", false, FakeAnswer::Lost(), FailureText::ChangeMayHaveBeenMade(), false},
        {"unlike failed on the service", false, *FakeCommunityService::FailureOf("500"), FailureText::ServiceFailed(),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.clear();
        // Starts from the opposite of what the action wants. Liking a photo that is already liked
        // sends nothing, so the failure would not be met.
        liked = !c.like;
        m_photo->set_is_liked(liked);
        m_photo->set_likes_count(liked ? 4 : 3);
        const QString path = c.like ? QStringLiteral("/photos/likes/add/9.json") : QStringLiteral("/photos/likes/remove/9.json");
        m_service.Fail(path, c.failure, 1);
        // Requests add up over the loop, and the cases share two paths, so the count is compared
        // with the one before the action.
        const int before = m_service.RequestCount(path);

        EXPECT_EQ(Run(c.like ? m_photo->LikePhoto() : m_photo->UnLikePhoto()), c.likedAfter);
        EXPECT_EQ(m_service.RequestCount(path), before + 1);
        EXPECT_EQ(m_messages, QStringList{c.message});
        // The show route pairs liked with 4 and not liked with 3, so the count must agree with the
        // state returned.
        EXPECT_EQ(m_photo->likes_count(), c.likedAfter ? 4 : 3);
        EXPECT_FALSE(m_photo->ActionInProgress());
    }
}

TEST_F(PhotoActionsTest, RepostAndUnrepostKeepStatesAndCountsSound)
{
    Answer("/photos/reposts/add/9.json", Success);
    Answer("/photos/reposts/remove/9.json", Success);

    m_photo->set_is_reposted(true);
    m_photo->set_reposts_count(2);
    // Marking the photo not reposted without asking the service would show a state the service does not hold.
    EXPECT_TRUE(Run(m_photo->RepostPhoto())) << "reposting a reposted photo keeps it reposted";
    EXPECT_EQ(m_service.RequestCount("/photos/reposts/add/9.json"), 0);
    EXPECT_EQ(m_photo->reposts_count(), 2);

    // Unknown is not taken for not reposted: the request goes out, and only a known state can
    // spare it.
    m_photo->set_is_reposted(std::nullopt);
    m_photo->set_reposts_count(0);
    EXPECT_FALSE(Run(m_photo->UnrepostPhoto())) << "an unknown state is sent";
    EXPECT_EQ(m_service.RequestCount("/photos/reposts/remove/9.json"), 1);
    // A count of -1 on screen means nothing to the user, so counting down stops at zero.
    EXPECT_EQ(m_photo->reposts_count(), 0) << "a count never goes below zero";

    // The unrepost above left the state false and the count 0, so this repost is sent and counts
    // from 0 to 1.
    EXPECT_TRUE(Run(m_photo->RepostPhoto()));
    EXPECT_EQ(m_photo->reposts_count(), 1);
    EXPECT_EQ(m_photo->is_reposted(), true);

    // With no count there is nothing to take one from. The unlike changes the state but must not
    // turn the missing count into 0.
    m_photo->set_likes_count(std::nullopt);
    m_photo->set_is_liked(true);
    Answer("/photos/likes/remove/9.json", Success);
    EXPECT_FALSE(Run(m_photo->UnLikePhoto()));
    EXPECT_EQ(m_photo->likes_count(), std::nullopt) << "an absent count stays absent";
}

TEST_F(PhotoActionsTest, StickersAreSavedUnderTheirOwnParameterNames)
{
    // Saving posts to a fixed path and names the photo in sticker_id, while removing has the id in
    // the path and again in the form field id.
    Answer("/users/stickers/saved/add.json", Success);
    Answer("/users/stickers/saved/remove/9.json", Success);
    Run(m_photo->SaveSticker());
    EXPECT_EQ(m_photo->is_saved(), true);
    EXPECT_EQ(m_service.LastRequest().FormField("sticker_id"), "9");
    Run(m_photo->UnSaveSticker());
    EXPECT_EQ(m_photo->is_saved(), false);
    EXPECT_EQ(m_service.LastRequest().FormField("id"), "9");

    // Replaces the successful route. The sticker was just unsaved, so the refused save must leave
    // it at false.
    Answer("/users/stickers/saved/add.json", Blocked);
    Run(m_photo->SaveSticker());
    EXPECT_EQ(m_photo->is_saved(), false);
    EXPECT_EQ(m_messages, QStringList{"The service refused the request."}) << "stickers have no blocked message";
}

TEST_F(PhotoActionsTest, ASecondTapWhileTheSignInIsOpenSendsNothing)
{
    Answer("/photos/likes/add/9.json", Success);
    m_gate->Hold = true;
    // The task runs up to the held gate before the call returns, which is why the photo is already
    // busy on the next line. It is kept in a local because it is finished further down.
    auto first = m_photo->LikePhoto();
    EXPECT_TRUE(m_photo->ActionInProgress());
    EXPECT_FALSE(Run(m_photo->LikePhoto())) << "the second tap answers the current state at once";
    // The busy state covers the photo as a whole: a waiting like also holds back a repost, which
    // returns without asking the gate.
    EXPECT_FALSE(Run(m_photo->RepostPhoto()));
    EXPECT_EQ(m_gate->Asked, 1);
    // Completes the answer that the first like is waiting for. It then carries on and sends its
    // single request.
    m_gate->Release(true);
    EXPECT_TRUE(Settle(first).Value());
    EXPECT_EQ(m_service.RequestCount("/photos/likes/add/9.json"), 1);
    EXPECT_EQ(m_service.RequestCount("/photos/reposts/add/9.json"), 0);
}

TEST_F(PhotoActionsTest, DecliningTheSignInSendsNothing)
{
    m_gate->Answer = false;
    m_photo->set_IsSaved(true);
    m_photo->set_is_liked(true);
    // The photo is already liked, yet the result is false: the declined sign-in decides before the
    // liked state is looked at.
    EXPECT_FALSE(Run(m_photo->LikePhoto()));
    Run(m_photo->UnSaveSticker());
    EXPECT_EQ(m_photo->is_saved(), true);
    ISignInGate::SetCurrent(nullptr);
    EXPECT_FALSE(Run(m_photo->RepostPhoto())) << "without a gate nobody can sign in";
    // Looks at requests to any path, so a reload would fail this as well. Declining is the user's
    // own choice and shows no message.
    EXPECT_TRUE(m_service.Requests().isEmpty());
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(PhotoActionsTest, ReloadsRefreshThePhotoOrLeaveItAsItWas)
{
    // Both kinds of reload ask the same path. With full=1 the photo sits under "photo" beside its
    // user; without it the photo's fields are at the top level.
    m_service.Route("GET", "/photos/show/9.json", [](const FakeRequest& request) {
        if (request.QueryValue("full") == "1")
            return FakeAnswer::Json({{"status", "success"},
                                     {"photo", {{"id", "9"}, {"likes_count", 8}}},
                                     {"user", {{"id", "u1"}, {"username", "ann"}}}});
        return FakeAnswer::Json({{"status", "success"}, {"id", "9"}, {"views_count", 77}});
    });
    EXPECT_TRUE(Run(PhotoExt::UpdatePhoto(m_photo)));
    EXPECT_EQ(m_photo->views_count(), 77);
    EXPECT_TRUE(Run(PhotoExt::FullPhotoUpdate(m_photo)));
    EXPECT_EQ(m_photo->likes_count(), 8);
    ASSERT_TRUE(m_photo->FullInfo());
    // Compares pointers: the full record must refer to the photo object already held, so whoever
    // shows that object sees the new values.
    EXPECT_EQ(m_photo->FullInfo()->photo(), m_photo);

    m_service.Route("GET", "/photos/show/9.json", [](const FakeRequest&) { return FakeAnswer::Json(Blocked); });
    EXPECT_FALSE(Run(PhotoExt::UpdatePhoto(m_photo)));
    // Not the record asked for: a list of photos, another photo, one without
    // an id. Each is refused and the photo keeps its id, counts and caption.
    m_photo->set_title("kept caption");
    // The views are 77 here, while the bodies below that give a count say 1, so a value taken over
    // by mistake would show.
    const std::optional<int> views = m_photo->views_count();
    // The first body lists a photo with the right id 9, which still does not count, because the
    // answer is a list and not the photo itself.
    const nlohmann::json notThisPhoto[] = {
        {{"status", "success"}, {"response", {{{"id", "9"}, {"views_count", 1}}, {{"id", "10"}}}}},
        {{"status", "success"}, {"id", "10"}, {"views_count", 1}, {"title", "another"}},
        {{"status", "success"}, {"views_count", 1}},
    };
    for (const nlohmann::json& body : notThisPhoto) {
        m_service.Route("GET", "/photos/show/9.json", [body](const FakeRequest&) { return FakeAnswer::Json(body); });
        EXPECT_FALSE(Run(PhotoExt::UpdatePhoto(m_photo))) << body.dump();
        EXPECT_EQ(m_photo->id(), "9");
        EXPECT_EQ(m_photo->views_count(), views);
        EXPECT_EQ(m_photo->title(), "kept caption");
    }
    // Valid JSON, but it holds no record, so the full reload must fail and keep the 8 likes from
    // before.
    m_service.Route("GET", "/photos/show/9.json", [](const FakeRequest&) { return FakeAnswer::Raw("null"); });
    EXPECT_FALSE(Run(PhotoExt::FullPhotoUpdate(m_photo)));
    EXPECT_EQ(m_photo->likes_count(), 8) << "a failed reload leaves the photo as it was";
    // None of the failed reloads above tells the user anything; they report through their return
    // value.
    EXPECT_TRUE(m_messages.isEmpty());
}

} // namespace
} // namespace Quorbel
