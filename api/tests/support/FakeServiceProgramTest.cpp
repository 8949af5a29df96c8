/*
 * Runs the whole community fake inside the test process and asks it over HTTP what the client
 * would ask. Each test starts a FakeCommunityService, lets a FakeServiceProgram put its routes on
 * it, and sends requests through a QNetworkAccessManager while PumpUntil waits for the reply to
 * finish. The first test takes its addresses from the client's own URL builders, fed by small
 * session and request classes; the others name their paths and look at statuses, JSON or pixels.
 * Special behaviour comes from FakeServiceOptions, mostly parsed from a command line. A service
 * keeps what earlier requests changed, so the order of requests within a test matters.
 */
#include "api/tests/support/FakeServiceProgram.h"
#include "api/tests/support/FakeOutsideSignIn.h"
#include "api/tests/support/FakeSignIn.h"
#include "api/urls/InMemoryServiceAddresses.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/support/HeldPort.h"

#include <QElapsedTimer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTcpServer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

using namespace Quorbel;
using namespace Quorbel::Testing;

namespace {

using C = QuorbelRequestUrlConstructor;

// The account as the URL builders see it, driven by one flag, so that a builder which answers
// differently for a signed-out user can be tried both ways.
class SignedInSession : public IUrlSession {
public:
    explicit SignedInSession(bool registered) : m_registered(registered) {}
    bool IsRegistered() const override { return m_registered; }
    std::optional<bool> UserMature() const override
    {
        // Signed out there is no answer at all, which a builder can tell from a registered user
        // who is not mature.
        return m_registered ? std::optional<bool>(false) : std::nullopt;
    }
    // One of the tags the fake's account follows, given whether or not the session is registered.
    QString MyNetworkTag() const override { return QStringLiteral("sunset"); }

private:
    bool m_registered;
};

// Owns all that a builder reads: parameters, session and addresses. The references and the pointer
// it hands out point into this object, so it has to live until the builder has returned.
class BuilderRequest : public IUrlRequest {
public:
    BuilderRequest(std::optional<RequestParameters> parameters, bool registered)
        : m_parameters(std::move(parameters)), m_session(registered)
    {
    }
    // Null when the case has no parameters, which is different from an empty set. The pointer is
    // not const, so a builder may change what it is given; it then changes this request's copy and
    // not the case's.
    RequestParameters* RequestProparties() override { return m_parameters ? &*m_parameters : nullptr; }
    const IUrlSession& Session() const override { return m_session; }
    const IServiceAddresses& Addresses() const override { return m_addresses; }

private:
    std::optional<RequestParameters> m_parameters;
    SignedInSession m_session;
    InMemoryServiceAddresses m_addresses;
};

// One request to try: the builder, what it is given, and how its address is sent. The name appears
// in failure messages only.
struct BuilderCase {
    const char* name;
    // Has to hold a plain function pointer. The completeness check gets the pointer back with
    // target(), and a lambda wrapped in here would yield null there and count as no case for its
    // builder.
    std::function<QString(IUrlRequest&)> builder;
    std::optional<RequestParameters> parameters;
    QByteArray method;
    // Used twice, for the session the builder sees and for the key added to the address, so the
    // two agree.
    bool signedIn = true;
};

// Sends one request and returns its HTTP status, or 0 when no HTTP answer came, since the status
// attribute is then unset and converts to 0.
int StatusOf(QNetworkAccessManager& manager, const QByteArray& method, QUrl url, bool signedIn)
{
    if (signedIn) {
        // Starts from the address's own query, so that the key joins the items a builder or a test
        // put there instead of replacing them.
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("key"), FakeSignIn::Key);
        url.setQuery(query);
    }
    QNetworkRequest request(url);
    // A route that never answers is aborted after three seconds. The reply then finishes with
    // status 0, and the caller reports it instead of waiting on.
    request.setTransferTimeout(3000);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // The same small form goes with every method, GET included; routes that need a photo in the
    // form find net-1. The caller owns a reply, hence the unique_ptr.
    std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method, QByteArray("photo_id=net-1")));
    EXPECT_TRUE(PumpUntil([&] { return reply->isFinished(); }));
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

// What the client asks the community service, each builder with the
// arguments the pages give it, against the fake as scripts/fake-service.sh
// runs it: a 404 means a page that cannot work against the fake.
TEST(FakeServiceProgram, AnswersEveryRequestTheClientBuilds)
{
    FakeCommunityService service;
    // Has to be a named object: the service's handlers use its members, and a temporary would be
    // gone at the end of this statement. The empty options mean the areas' own card counts, no
    // delays and no failures.
    const FakeServiceProgram program(service, {});
    QNetworkAccessManager manager;
    const std::optional<RequestParameters> none;
    // These sets are shared by many cases. Each BuilderRequest takes a copy, so a builder that
    // edits its parameters does not disturb the cases after it.
    const RequestParameters photo{{"id", "net-1"}};
    const RequestParameters photoPaged{{"id", "net-1"}, {"offset", "0"}, {"limit", "30"}};
    const RequestParameters me{{"id", "me"}, {"offset", "0"}, {"limit", "30"}};
    const RequestParameters bob{{"id", "u-bob"}};
    const RequestParameters collection{{"id", "s-trips"}};
    // The cases run in this order on one service, so what a POST changes is still there for the
    // ones below it. Those without a last value are signed in. A builder may appear twice, as the
    // location one does, when the signed-out request uses another method.
    const QList<BuilderCase> cases = {
        {"Settings", C::GetSettingsUrl, none, "GET", false},
        {"Login", C::GetLoginUserUrl, none, "POST", false},
        {"Register", C::GetRegisterUrl, none, "POST", false},
        {"UserInfo", C::GetUserInfoUrl, RequestParameters{{"id", "me"}}, "GET"},
        {"UpdateUser", C::GetUpdateUserUrl, none, "POST"},
        {"Reset", C::GetResetUrl, none, "POST", false},
        {"CheckUsername", C::GetCheckUserameUrl, none, "POST"},
        {"Interests", C::GetInterests, none, "GET"},
        {"AddInterest", C::GetAddInterestUrl, none, "POST"},
        {"AddTag", C::GetAddTagUrl, none, "POST"},
        {"RemoveTag", C::GetRemoveTagUrl, none, "POST"},
        {"AvatarUpload", C::GetAvatarUploadUrl, none, "POST"},
        {"CoverUpload", C::GetCoverUploadUrl, none, "POST"},
        {"NotificationSettings", C::GetNotificationSettings, none, "GET"},
        {"User", C::GetUserUrl, bob, "GET"},
        {"UsersByType", C::GetUsersByType, RequestParameters{{"type", "top"}, {"offset", "0"}, {"limit", "30"}}, "GET"},
        {"SuggestedUsers", C::GetSuggestedUsersUrl, me, "GET"},
        {"UserPhotos", C::GetUserPhotosUrl, me, "GET"},
        {"UserPhotosStickers", C::GetUserPublicPhotosStickersUrl, RequestParameters{{"id", "u-bob"}}, "GET"},
        {"UserPublicStickers", C::GetUserPublicStickersUrl, bob, "GET"},
        {"UserStreams", C::GetUserStreamsUrl, me, "GET"},
        {"SearchUser", C::GetSearchUserUrl, RequestParameters{{"q", "bo"}}, "GET"},
        {"Followers", C::GetFollowersUrl, me, "GET"},
        {"Followings", C::GetFollowingsUrl, me, "GET"},
        {"AddFollowing", C::GetAddFollowingUrl, bob, "POST"},
        {"RemoveFollowing", C::GetRemoveFollowingUrl, bob, "POST"},
        {"Block", C::GetBlockUserUrl, bob, "POST"},
        {"Unblock", C::GetUnblockUserUrl, bob, "POST"},
        {"MyNetworkSignedOut", C::MyNetworkUrl, RequestParameters{{"offset", "0"}, {"limit", "30"}}, "GET", false},
        {"MyNetworkRelevant", C::MyNetworkRelevant, RequestParameters{{"offset", "0"}, {"limit", "30"}}, "GET"},
        {"PhotoInfo", C::GetPhotInfoUrl, photo, "GET"},
        {"PhotosByType", C::GetPhotosByType, RequestParameters{{"type", "popular"}}, "GET"},
        {"AwesomePics", C::GetAwesomePicsUrl, none, "GET"},
        {"LoginBackground", C::GetLoginPageBackgroundPhotos, none, "GET", false},
        {"Originals", C::GetPhotosOriginalsUrl, photoPaged, "GET"},
        {"Relations", C::GetPhotosRelationsUrl, photoPaged, "GET"},
        {"Likes", C::GetPhotoLikesUrl, photoPaged, "GET"},
        {"Reposts", C::GetPhotoRepostsUrl, photoPaged, "GET"},
        {"PhotoCollections", C::GetPhotosStream, photoPaged, "GET"},
        {"Comments", C::GetCommentsUrl, photoPaged, "GET"},
        {"AddComment", C::GetAddCommentUrl, photo, "POST"},
        {"RemovePhoto", C::GetRemovePhotoUrl, photo, "POST"},
        {"ReportPhoto", C::GetReportPhotoUrl, photo, "POST"},
        {"UploadPhoto", C::GetUploadImageToQuorbelUrl, none, "POST"},
        {"Like", C::GetLikePhotoUrl, photo, "POST"},
        {"Unlike", C::GetUnlikeUrl, photo, "POST"},
        {"Repost", C::GetRepostPhotoUrl, photo, "POST"},
        {"Unrepost", C::GetUnrepostUrl, photo, "POST"},
        {"SaveSticker", C::GetSaveStickerUrl, none, "POST"},
        {"UnsaveSticker", C::GetUnSaveStickerUrl, RequestParameters{{"id", "sticker-3"}}, "POST"},
        {"Collection", C::GetStreamsUrl, collection, "GET"},
        {"UserStickers", C::GetUserStikersUrl, none, "GET"},
        {"AddCollection", C::GetAddStreamUrl, none, "POST"},
        {"RenameCollection", C::GetRenameStreamUrl, collection, "POST"},
        {"RemoveCollection", C::GetRemoveSreamUrl, collection, "POST"},
        {"AddToCollection", C::GetPhotoToStreamAdderUrl, collection, "POST"},
        {"RemoveFromCollection", C::GetRemovePhotoFromStreamUrl, collection, "POST"},
        {"SearchTags", C::GetSearchTagsUrl, RequestParameters{{"tag", "sea"}}, "GET"},
        {"SearchCards", C::GetSearchCardsUrl, RequestParameters{{"type", "photos"}, {"q", "sea"}}, "GET"},
        {"SearchPhotos", C::GetSearchPhotosUrl, RequestParameters{{"tag", "sea"}}, "GET"},
        {"Reworkable", C::GetRWKUrlFromSettings, RequestParameters{{"reworkable", "1"}}, "GET"},
        {"StickersByTag", C::GetSearchStickersViaTagUrl, RequestParameters{{"tag", "sea"}}, "GET"},
        {"Explore", C::GetActionableExploreUrl, none, "GET"},
        {"Location", C::GetLocationForActionable, none, "POST"},
        {"LocationSignedOut", C::GetLocationForActionable, none, "GET", false},
        {"TagsByType", C::GetTagsByType, RequestParameters{{"type", "popular"}}, "GET"},
        {"Notifications", C::GetNotificationUrl, RequestParameters{{"type", "me"}, {"down", "20"}}, "GET"},
        {"WhatsNew", C::GetWhatsNewUrl, RequestParameters{{"version", "1.0"}}, "GET"},
        {"Contests", C::GetContests, none, "GET"},
        {"ContestEntries", C::GetContestSubmissions, RequestParameters{{"id", "voting-0"}, {"state", "voting"}}, "GET"},
        {"ContestVote", C::GetVoteContestUrl, RequestParameters{{"id", "voting-0"}}, "POST"},
        {"ContestRules", C::GetContestRules, none, "GET"},
        {"LeaderboardGlobal", C::GetContestLeaderboardGlobal, none, "GET"},
        {"LeaderboardNetwork", C::GetContestLeaderboardNetwork, none, "GET"},
        {"ShopItems", C::GetShopItemsUrl, none, "GET"},
        {"ShopSearch", C::GetShopSearchUrl, RequestParameters{{"q", "neon"}}, "GET"},
        {"ShopBundles", C::GetShopBundlesUrl, none, "GET"},
        {"ShopBanners", C::GetBuunnersUrl, none, "GET"},
        {"ShopCategories", C::GetShopBrowsUrl, none, "GET"},
        {"ShopHot", C::GetShopHotUrl, none, "GET"},
        {"ShopCard", C::GetShopCardItemUrl, RequestParameters{{"query", "stickers"}}, "GET"},
        {"ShopSearchCards", C::GetShopSearchCardUrl, RequestParameters{{"q", "neon"}}, "GET"},
        {"ShopSegmentedItems", C::GetShopSegmentedItemsUrl, none, "GET"},
        {"ShopItem", C::GetShopItemUrl, RequestParameters{{"uid", "neon-glow"}}, "GET"},
        {"ShopBundle", C::GetBundleInfoUrl, RequestParameters{{"id", "b-starter"}}, "GET"},
        // the online effects, served by the same fake
        {"MagicPhoto", C::GetPhotoForMagicUrl, RequestParameters{{"sid", "s-1"}}, "POST", false},
        {"MagicEffect", C::GetMagicUrl, RequestParameters{{"name", "cartoon"}, {"sid", "s-1"}}, "POST", false},
        {"EditorBanners", C::GetEditorBannerUrl, none, "GET"},
        {"Similar", C::GetPhotosSimilarUrl, photo, "GET"},
        {"RemoveComment", C::GetRemoveCommentUrl, photo, "POST"},
        {"UpdatePhoto", C::GetUpdatePhotoUrl, photo, "POST"},
        {"GenerateImage", C::GenerateImageUrl, none, "POST"},
        {"UploadSticker", C::GetUploadStickerToQuorbelUrl, none, "POST"},
        {"UpdateSticker", C::GetUpdateStickerUrl, RequestParameters{{"id", "sticker-3"}}, "POST"},
        {"RemoveStickers", C::GetStickersRemoveUrl, none, "POST"},
        {"SearchAll", C::GetSearchAllUrl, RequestParameters{{"q", "sea"}, {"offset", "0"}, {"limit", "30"}}, "GET"},
        {"SearchPhotosCard", C::GetSearchPhotosCard, RequestParameters{{"q", "sea"}}, "GET"},
        {"SearchStickers", C::GetSearchStickersUrl, RequestParameters{{"q", "sea"}}, "GET"},
        {"SearchTagsCards", C::GetSearchTagsCards, none, "GET"},
        {"SearchToolsCard", C::GetSearchToolsCard, RequestParameters{{"q", "sea"}}, "GET"},
        {"SearchUsersCards", C::GetSearchUsersCards, none, "GET"},
        {"ContestVoteByBuilder", C::ContestVote, RequestParameters{{"id", "voting-0"}}, "POST"},
    };
    // The builders that make no community request of the program's: another
    // service's (each stood in for by its own fake), no address at all, or
    // one that no page sends (the remixes come from the relations).
    const QList<QString (*)(IUrlRequest&)> elsewhere = {
        C::GetRequestDefValue,     C::GetClarifaiUploadUrl,       C::GetDropboxMetaDataUrl,   C::GetUploadDropBoxUrl,
        C::GetFacebookUserInfoUrl, C::GetGoogleUserinfoUrl,       C::GetInstagramMyImagesUrl, C::GetLiveFolderUrl,
        C::PostLiveFolderUrl,      C::GetLiveUserInfoUrl,         C::GetPhotosForksUrl,       C::GetPhotosRelationsCountUrl,
    };
    // Every builder the constructor declares (read from its header by the
    // build) has a case here or is named above: a new request without a
    // route in the fake fails this test.
    const QList<QPair<const char*, QString (*)(IUrlRequest&)>> builders = {
#define QUORBEL_URL_BUILDER(name) {#name, &C::name},
#include "UrlBuilders.inc"
#undef QUORBEL_URL_BUILDER
    };
    // Guards the loop below: with an empty or badly generated list it would run over nothing and
    // pass.
    ASSERT_GT(builders.size(), 100);
    for (const auto& [name, builder] : builders) {
        const bool tried = std::any_of(cases.cbegin(), cases.cend(), [builder](const BuilderCase& entry) {
            // target() gives null when the function holds another type, so the pointer is checked
            // before it is compared.
            const auto* const held = entry.builder.target<QString (*)(IUrlRequest&)>();
            return held && *held == builder;
        });
        // An expectation and not an assertion, so that one run names all the builders that still
        // need a case.
        EXPECT_TRUE(tried || elsewhere.contains(builder))
            << name << " builds a request this test does not ask the fake for: give it a case (and the fake a route)";
    }
    // Only 404 and 0 count as failures here. Another refusal, such as a 400 for a form without the
    // right fields, still shows that a route exists, which is all this test asks.
    for (const BuilderCase& entry : cases) {
        BuilderRequest request(entry.parameters, entry.signedIn);
        const QString relative = entry.builder(request);
        // A relative address is resolved against the fake's base. A builder that gave an absolute
        // one would keep its own host, as QUrl::resolved leaves those alone.
        const int status = StatusOf(manager, entry.method, service.BaseUrl().resolved(QUrl(relative)), entry.signedIn);
        EXPECT_NE(status, 404) << entry.name << ": " << entry.method.constData() << ' ' << relative.toStdString();
        EXPECT_NE(status, 0) << entry.name << " got no answer";
    }
}

// The own account's lists answer only with a key, as the service does; the
// sign-in keeps the service's message for a wrong password; the account's
// record carries its picture, its notification switches and counts its
// lists hold.
TEST(FakeServiceProgram, AnswersTheOwnAccountAsTheServiceDoes)
{
    FakeCommunityService service;
    const FakeServiceProgram program(service, {});
    QNetworkAccessManager manager;
    const QUrl ownPhotos = service.Url(QStringLiteral("/users/photos/show/me.json?offset=0&limit=30"));
    // The same address twice, differing only in the key: the wrapper around the own lists refuses
    // the first before the list's route is reached and passes the second on.
    EXPECT_EQ(StatusOf(manager, "GET", ownPhotos, false), 401);
    EXPECT_EQ(StatusOf(manager, "GET", ownPhotos, true), 200);

    // Like StatusOf, but returns the parsed body whatever the status, so that the text of a
    // refusal can be read too. With exceptions turned off in the parser, a body that is not JSON
    // becomes a discarded value instead of throwing here.
    const auto body = [&](const QByteArray& method, const QString& path, const QByteArray& form, bool signedIn) {
        QUrl url = service.Url(path);
        if (signedIn) {
            QUrlQuery query(url);
            query.addQueryItem(QStringLiteral("key"), FakeSignIn::Key);
            url.setQuery(query);
        }
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method, form));
        EXPECT_TRUE(PumpUntil([&] { return reply->isFinished(); }));
        return nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
    };
    const nlohmann::json refused = body("POST", "/users/signin.json", "provider=site&username=ann&password=wrong", false);
    // The sign-in route is wrapped to add the account's record. The wrapper passes refusals
    // through and otherwise only sets other fields, so the message has to arrive unchanged.
    EXPECT_EQ(refused.value("message", std::string()), FakeSignIn::WrongCredentialsMessage.toStdString());
    const nlohmann::json me = body("GET", "/users/show/me.json", {}, true);
    // The picture has to point back at the fake itself, not at an outside host.
    EXPECT_TRUE(me.value("photo", std::string()).starts_with("http://127.0.0.1"));
    // The fallback is false while the switch starts as true, so a record without it fails too.
    EXPECT_TRUE(me["notification_settings"]["in_app"].value("like_added", false));
    const nlohmann::json followers = body("GET", "/followers/show/me.json?offset=0&limit=100", {}, true);
    // The limit of 100 has to stay above the number of followers. The comparison is with one page,
    // and a longer list would be cut there while the count went on.
    EXPECT_EQ(me["followers_count"], followers["response"].size());
    const nlohmann::json following = body("GET", "/following/show/me.json?offset=0&limit=100", {}, true);
    EXPECT_EQ(me["following_count"], following["response"].size());

    // A photo of the feeds is its own record when asked for alone.
    const nlohmann::json photo = body("GET", "/photos/show/net-3.json", {}, true);
    // The feeds make their photos up by number, so this checks that the single-photo route knows
    // the same ids.
    EXPECT_EQ(photo.value("id", std::string()), "net-3");

    // A negative limit is the whole list, as the details' mentions ask.
    const nlohmann::json all = body("GET", "/following/show/me.json?limit=-1", {}, true);
    EXPECT_EQ(all["response"].size(), following["response"].size());
    // Without this the comparison above would also hold for two empty lists.
    EXPECT_GT(all["response"].size(), 0u);
    // The own posts carry the counts of their details and a published one
    // its time; a photo read back after a follow says its owner is followed.
    EXPECT_EQ(body("POST", "/photos/add.json", "title=Dusk&type=photo", true).value("status", std::string()), "success");
    const nlohmann::json own = body("GET", "/users/photos/stickers/show/u-ann.json?photos_offset=0&photos_limit=30", {}, true);
    // Stops here when there are no posts: the loop would check nothing, and the reads of the first
    // element below would be out of range.
    ASSERT_FALSE(own["response"]["photos"].empty());
    for (const nlohmann::json& post : own["response"]["photos"]) {
        EXPECT_TRUE(post.contains("comments_count") && post.contains("streams_count")) << post.dump();
    }
    // The newest post comes first, so the photo published just above is at index 0.
    EXPECT_EQ(own["response"]["photos"][0].value("title", std::string()), "Dusk");
    EXPECT_TRUE(own["response"]["photos"][0].contains("created"));
    // The owner is read from the photo and not written here, so the test does not depend on whom
    // the fake gives net-3 to.
    const std::string owner = photo["user"].value("id", std::string());
    ASSERT_FALSE(owner.empty());
    body("POST", QStringLiteral("/following/add/%1.json").arg(QString::fromStdString(owner)), {}, true);
    // Asks for the same photo anew, as the follow has to show in the answer and not in the copy
    // read earlier. The fallback of false makes an absent field fail.
    EXPECT_TRUE(body("GET", "/photos/show/net-3.json", {}, true)["user"].value("is_follow", false));
}

// --fail answers a chosen route, and every path under one ending in "/", with
// the failure asked for, whatever route would have answered.
// The outside services' sign-in stand-in, where a drive's outside base points
// the program: the page grants at once, sending the browser back to the
// redirect with a code and the state it was given; the code becomes a token,
// and the token's check names its user.
TEST(FakeServiceProgram, StandsInForTheOutsideServicesSignIn)
{
    FakeCommunityService service;
    const FakeServiceProgram program(service, {});
    QNetworkAccessManager manager;
    const QString root = FakeServiceProgram::OutsidePrefix + QStringLiteral("oauth/Facebook/");
    QUrl authorize = service.Url(root + QStringLiteral("AuthorizationEndPoint"));
    authorize.setQuery(QStringLiteral("redirect_uri=https%3A%2F%2Fback.example%2Fdone&state=s-1&client_id=c"));
    QNetworkRequest page(authorize);
    // Qt 6 follows redirects by default and would try to load back.example. Handled by hand, the
    // redirect stays the final reply and its Location header can be read.
    page.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> granted(manager.get(page));
    ASSERT_TRUE(PumpUntil([&] { return granted->isFinished(); }));
    const QUrl back = granted->header(QNetworkRequest::LocationHeader).toUrl();
    EXPECT_EQ(back.host(), "back.example");
    const QUrlQuery answer(back);
    EXPECT_EQ(answer.queryItemValue(QStringLiteral("code")), FakeOutsideSignIn::Code);
    // A client compares the state with the one it sent, so it has to come back unchanged.
    EXPECT_EQ(answer.queryItemValue(QStringLiteral("state")), "s-1");
    QNetworkRequest exchange(service.Url(root + QStringLiteral("TokenEndPoint")));
    exchange.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    std::unique_ptr<QNetworkReply> token(manager.post(exchange, QByteArray("code=stand-in-code")));
    ASSERT_TRUE(PumpUntil([&] { return token->isFinished(); }));
    const nlohmann::json issued = nlohmann::json::parse(token->readAll().toStdString(), nullptr, false);
    EXPECT_TRUE(issued.value("access_token", std::string()).starts_with("stand-in-"));
    // The token check takes the token in the header only.
    const QByteArray tokenText = QByteArray::fromStdString(issued.value("access_token", std::string()));
    QUrl inQuery = service.Url(root + QStringLiteral("TokenVerifyUrl"));
    inQuery.setQuery(QStringLiteral("access_token=") + QString::fromLatin1(tokenText));
    // Sent as signed out, so that the token in the query is the only credential in the request.
    EXPECT_EQ(StatusOf(manager, "GET", inQuery, false), 401);
    QNetworkRequest check(service.Url(root + QStringLiteral("TokenVerifyUrl")));
    // Built by hand because StatusOf sets no Authorization header. The token is the same one just
    // refused in the query, so only its place differs.
    check.setRawHeader("Authorization", "Bearer " + tokenText);
    std::unique_ptr<QNetworkReply> checked(manager.get(check));
    ASSERT_TRUE(PumpUntil([&] { return checked->isFinished(); }));
    EXPECT_EQ(checked->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
}

// One parsed command line sets several failures on one service; each route is then asked often
// enough to tell a single failure from a lasting one. The end tries command lines that Parse has
// to refuse.
TEST(FakeServiceProgram, FailsTheRoutesItIsToldTo)
{
    QString error;
    // Parse splits at the last equals sign: "/photos/add.json=401" gives the path /photos/add.json
    // and the kind 401. The once form becomes a count of 1 in the program and the plain form -1,
    // which does not run out.
    const auto options = FakeServiceOptions::Parse(
        {"--cards", "3", "--fail-once", "/photos/add.json=401", "--fail", "/users/network.json=500", "--fail",
         "/photos/show/=garbage", "--slow-settings", "300"},
        error);
    // An assertion, since the options are dereferenced from here on.
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->Cards, 3);
    FakeCommunityService service;
    const FakeServiceProgram program(service, *options);
    QNetworkAccessManager manager;
    EXPECT_EQ(StatusOf(manager, "POST", service.Url("/photos/add.json"), true), 401);
    // The single failure is used up by the request above, so the real route answers now.
    EXPECT_EQ(StatusOf(manager, "POST", service.Url("/photos/add.json"), true), 200) << "failed once";
    EXPECT_EQ(StatusOf(manager, "GET", service.Url("/users/network.json"), true), 500);
    // The second request is what tells a lasting failure from a single one.
    EXPECT_EQ(StatusOf(manager, "GET", service.Url("/users/network.json"), true), 500);
    // Garbage is asked for under /photos/show/, and there the status stays 200, unlike the
    // numbered kinds, where the status is the failure.
    EXPECT_EQ(StatusOf(manager, "GET", service.Url("/photos/show/net-1.json"), true), 200);
    EXPECT_EQ(service.LastRequest().Path, "/photos/show/net-1.json");
    // Shares the start /photos/ with two failing paths but is neither of them nor under one, so it
    // answers normally.
    EXPECT_EQ(StatusOf(manager, "GET", service.Url("/photos/search.json"), true), 200);
    QElapsedTimer settings;
    settings.start();
    EXPECT_EQ(StatusOf(manager, "GET", service.Url(FakeCommunityService::SettingsPath), false), 200);
    // The timer starts before the request is sent, so it covers the whole delay of 300 ms, which
    // is well below StatusOf's three-second limit.
    EXPECT_GE(settings.elapsed(), 300) << "the settings come late";

    // One reason for each refusal: an unknown kind, a path without its slash, --fail-after without
    // its second value, --fail-after whose first path has no slash, a count that is no number, a
    // negative delay, an unknown option, and two ports outside 1 to 65535. Port 0 is refused on
    // the command line although the field's default is 0, meaning a free port.
    for (const QStringList& wrong : {QStringList{"--fail", "/x=teapot"}, QStringList{"--fail", "x=500"},
                                     QStringList{"--fail-after", "/x=500"}, QStringList{"--fail-after", "x", "/y=500"},
                                     QStringList{"--cards", "many"}, QStringList{"--slow-settings", "-1"},
                                     QStringList{"--nonsense"}, QStringList{"--port", "0"},
                                     QStringList{"--port", "70000"}})
        EXPECT_FALSE(FakeServiceOptions::Parse(wrong, error)) << wrong.join(' ').toStdString();
}

// --fail-after: a read that works until a change went out, then fails, even
// where the change itself fails too.
TEST(FakeServiceProgram, FailsARouteOnceAnotherWasAskedFor)
{
    QString error;
    // --fail-after takes two values, the path to wait for and then PATH=KIND. The list now holds a
    // single 401 for the change and a lasting 500 for the feed that begins once the change was
    // asked for.
    const auto options = FakeServiceOptions::Parse({"--fail-once", "/photos/add.json=401", "--fail-after",
                                                    "/photos/add.json", "/users/network.json=500"},
                                                   error);
    ASSERT_TRUE(options) << error.toStdString();
    FakeCommunityService service;
    const FakeServiceProgram program(service, *options);
    QNetworkAccessManager manager;
    EXPECT_EQ(StatusOf(manager, "GET", service.Url("/users/network.json"), true), 200) << "before the change";
    // The change is refused with 401, yet the request came, and that is what sets off the feed's
    // failure.
    EXPECT_EQ(StatusOf(manager, "POST", service.Url("/photos/add.json"), true), 401);
    EXPECT_EQ(StatusOf(manager, "GET", service.Url("/users/network.json"), true), 500);
    EXPECT_EQ(StatusOf(manager, "GET", service.Url("/users/network.json"), true), 500);
}

// --port: a fake stopped and started again answers at the same address.
TEST(FakeServiceProgram, ListensOnThePortItIsGiven)
{
    // Held all along, so that no other program takes it between the starts.
    const HeldPort held(HeldPort::Use::ForOwnServer);
    const quint16 port = held.Port();
    QString error;
    const auto options = FakeServiceOptions::Parse({"--port", QString::number(port)}, error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->Port, port);
    QNetworkAccessManager manager;
    // The options only carry the number; the service's constructor reads it from the environment.
    // It has to be set before the first service is made, as the program object comes too late to
    // choose a port.
    qputenv(FakeServiceOptions::PortVariable, QByteArray::number(options->Port));
    // A shared_ptr runs its deleter even for a null pointer, so the variable is cleared however
    // the test ends, also after a failed assertion. Left set, it would send later services in this
    // process to the same port.
    const std::shared_ptr<void> unset(nullptr, [](void*) { qunsetenv(FakeServiceOptions::PortVariable); });
    // The service is destroyed at the end of each round and gives the port up, so the second round
    // is a true restart.
    for (int start = 0; start < 2; ++start) {
        FakeCommunityService service;
        const FakeServiceProgram program(service, *options);
        EXPECT_EQ(service.BaseUrl().port(), port);
        EXPECT_EQ(StatusOf(manager, "GET", service.Url(FakeCommunityService::SettingsPath), false), 200) << "start " << start;
    }
}

// With the project's photos the fake's pictures are photographs in the drawn
// pictures' shapes (an avatar made large enough to show sharp), neighbours
// different; the sign-in's "before" is the grey form of its "after".
TEST(FakeServiceProgram, ShowsPhotosInPlaceOfDrawnPictures)
{
    FakeServiceOptions options;
    options.PhotoFolder = QStringLiteral(QUORBEL_TEST_PHOTOS);
    FakeCommunityService service;
    const FakeServiceProgram program(service, options);
    QNetworkAccessManager manager;
    // Converted to one format so that images compare by their pixels. Data that is no picture
    // gives a null image, whose size then fails the check.
    const auto picture = [&](const QString& path) {
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(service.Url(path))));
        EXPECT_TRUE(PumpUntil([&] { return reply->isFinished(); }));
        return QImage::fromData(reply->readAll()).convertToFormat(QImage::Format_RGB32);
    };
    // Counts distinct pixel values. The smallest picture tried has 256 x 256 = 65536 pixels, so
    // the 3000 asked for below is within reach of each.
    const auto colours = [](const QImage& image) {
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y));
        return seen.size();
    };
    const struct {
        const char* path;
        QSize size;
    } cases[] = {{"/fake-images/3.png", {320, 240}},
                 {"/fake-images/204.png", {320, 240}},
                 {"/img/5.png", {320, 320}},
                 {"/img/avatar-u-bo.png", {256, 256}},
                 {"/contest-pictures/voting-0-e1.png", {480, 480}}};
    QList<QImage> seen;
    for (const auto& entry : cases) {
        const QImage photo = picture(QString::fromLatin1(entry.path));
        EXPECT_EQ(photo.size(), entry.size) << entry.path;
        // Drawn pictures hold a few colours, gradients some hundreds.
        EXPECT_GT(colours(photo), 3000) << entry.path << " is no photo";
        // Images of different sizes are never equal, so this bites mainly for the two 320 x 240
        // feed pictures, numbers 3 and 204.
        EXPECT_FALSE(seen.contains(photo)) << entry.path << " repeats a picture";
        seen.append(photo);
    }

    // Both halves of pair 1 are made only when asked for here, from the same photo number, which
    // is what lets them be compared point by point.
    const QImage before = picture(QStringLiteral("/login/1-before.png"));
    const QImage after = picture(QStringLiteral("/login/1-after.png"));
    ASSERT_EQ(before.size(), QSize(960, 640));
    // The loop reads both images at the same coordinates, so a difference in size has to stop the
    // test first.
    ASSERT_EQ(after.size(), before.size());
    // The grey conversion weighs the channels a little otherwise than qGray.
    int coloured = 0, samples = 0;
    double apart = 0;
    // Every sixteenth pixel both ways gives 60 x 40 = 2400 samples, enough for an average without
    // reading 614400 pixels.
    for (int y = 0; y < after.height(); y += 16)
        for (int x = 0; x < after.width(); x += 16) {
            const QRgb grey = before.pixel(x, y);
            ASSERT_TRUE(qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey)) << x << "," << y;
            // The channels of the grey picture were just found equal, so its red alone is the grey
            // level.
            apart += std::abs(qRed(grey) - qGray(after.pixel(x, y)));
            ++samples;
            // Adds 1 where red and blue differ. A pixel with those two equal is not counted even
            // if its green differs, so the count is on the low side.
            coloured += qRed(after.pixel(x, y)) != qBlue(after.pixel(x, y));
        }
    // An average distance below 6 of 255 levels; an unrelated photo would lie much further off.
    EXPECT_LT(apart / samples, 6) << "the before is the after in grey";
    // Out of the 2400 samples, so more than two in five have to show colour.
    EXPECT_GT(coloured, 1000) << "the after is in colour";
}

// A page deep in a long feed costs the fake what the page holds: photo n
// there has 3n likers, written only as far as their own pages show them (a
// fake that made every liker of a page's photos grew by gigabytes).
TEST(FakeServiceProgram, ServesAPageDeepInALongListAsItServesTheFirst)
{
    QString error;
    // Three likers for each of 100000000 cards makes at most about 300000000, which still fits a
    // 32-bit int.
    const auto options = FakeServiceOptions::Parse({"--cards", "100000000"}, error);
    ASSERT_TRUE(options) << error.toStdString();
    FakeCommunityService service;
    const FakeServiceProgram program(service, *options);
    QNetworkAccessManager manager;
    const auto ask = [&](const QByteArray& method, const QString& path, const QString& query) {
        QUrl url = service.Url(path);
        QUrlQuery items(query);
        items.addQueryItem(QStringLiteral("key"), FakeSignIn::Key);
        url.setQuery(items);
        QNetworkRequest request(url);
        // The time limit is part of the check: a page whose cost grew with its offset would be
        // aborted, its empty body would parse to a discarded value, and the assertions below would
        // fail.
        request.setTransferTimeout(10000);
        std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method));
        EXPECT_TRUE(PumpUntil([&] { return reply->isFinished(); }));
        return nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
    };

    const nlohmann::json feed =
        ask("GET", QStringLiteral("/users/network.json"), QStringLiteral("offset=99999901&limit=30"));
    ASSERT_TRUE(feed.contains("response")) << feed.dump();
    // 99 cards are left from offset 99999901 on, so a full page of 30 is due.
    ASSERT_EQ(feed["response"].size(), 30u);
    const nlohmann::json& card = feed["response"][0];
    ASSERT_EQ(card["id"], "card-99999901");
    // 3 x 99999901 = 299999703.
    EXPECT_EQ(card["data"][0]["likes_count"], 299999703);

    const QString likers = QStringLiteral("/photos/likes/show/net-99999901.json");
    const nlohmann::json last = ask("GET", likers, QStringLiteral("offset=299999701&limit=30"));
    // Likers are numbered from 0, so the last is 299999702. From offset 299999701 two are left,
    // although 30 were asked for.
    ASSERT_EQ(last["response"].size(), 2u) << last.dump();
    EXPECT_EQ(last["response"][0]["id"], "u-liker299999701");
    EXPECT_EQ(last["response"][1]["username"], "liker299999702");

    // The account's like joins the end of the list and its unlike leaves it.
    ask("POST", QStringLiteral("/photos/likes/add/net-99999901.json"), {});
    const nlohmann::json liked = ask("GET", likers, QStringLiteral("offset=299999702&limit=30"));
    // One place further on than before: the last made-up liker and then the account, so again two.
    ASSERT_EQ(liked["response"].size(), 2u) << liked.dump();
    EXPECT_EQ(liked["response"][1]["id"], FakeSignIn::UserId.toStdString());
    const nlohmann::json record = ask("GET", QStringLiteral("/photos/show/net-99999901.json"), {});
    // 299999703 made-up likers and the account's own like.
    EXPECT_EQ(record["likes_count"], 299999704);
    EXPECT_EQ(record["is_liked"], true);
    ask("POST", QStringLiteral("/photos/likes/remove/net-99999901.json"), {});
    // With the like gone, only liker 299999702 is left from this offset, so the unlike took out
    // the account's entry and no other.
    EXPECT_EQ(ask("GET", likers, QStringLiteral("offset=299999702&limit=30"))["response"].size(), 1u);
}
