#include "api/requests/PagingRequestController.h"
#include "api/requests/RequestController.h"
#include "api/requests/UriFormatException.h"
#include "api/tests/support/FakeRequestSession.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quorbel;
using Quorbel::Testing::FakeRequestSession;

namespace {

using C = QuorbelRequestUrlConstructor;
using Kind = SocialClient::Type;

const QUrl ServiceBase(QStringLiteral("https://api.quorbel.com/"));

std::shared_ptr<FakeRequestSession> SignedIn(const QString& key = QStringLiteral("k3y"))
{
    auto session = std::make_shared<FakeRequestSession>();
    session->Registered = true;
    session->UserKey = key;
    session->Mature = true;
    session->BaseAddress = ServiceBase;
    return session;
}

// A controller of the base class alone, whose address is its base address.
class PlainController : public BaseRequestController {
public:
    explicit PlainController(const QUrl& base) { SetBaseUri(base); }
};

} // namespace

TEST(RequestController, ParametersSetUnderEitherNameAreReadByEveryBuilder)
{
    struct Case {
        const char* name;
        RequestController::GetUrlDelegate builder;
        RequestParameters parameters;
        QString expected;
    };
    const QList<Case> cases = {
        {"UserInfo", C::GetUserInfoUrl, {{"id", "me/../x"}}, "/users/show/me%2F..%2Fx.json"},
        {"Followers", C::GetFollowersUrl, {{"id", "42"}, {"limit", "30"}, {"offset", "0"}},
         "/followers/show/42.json?limit=30&offset=0"},
        {"UserPhotos", C::GetUserPhotosUrl, {{"id", "42"}}, "users/photos/show/42.json?id=42&remix_attribution=1"},
        {"SearchUser", C::GetSearchUserUrl, {{"q", "x&is_mature=True"}}, "/users/search.json?q=x%26is_mature%3DTrue&is_mature=True"},
        {"ContestSubmissions", C::GetContestSubmissions, {{"id", "5"}, {"state", "accepted"}},
         "contests/show/5.json?new_version=1&state=accepted"},
        {"SearchPhotos", C::GetSearchPhotosUrl, {{"q", "cat"}}, "/photos/search.json?q=cat&mature=True"},
    };
    for (const Case& c : cases) {
        for (const bool asGetParam : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (asGetParam ? " via GetParam" : " via RequestProparties"));
            RequestController controller(c.builder, BaseRequestController::Type::Get);
            controller.SetRequestSession(SignedIn());
            if (asGetParam)
                controller.SetGetParam(c.parameters);
            else
                controller.SetRequestProparties(c.parameters);
            EXPECT_EQ(controller.GetParam(), controller.RequestProparties());
            EXPECT_EQ(controller.GetUri(), c.expected);
        }
    }
}

TEST(RequestController, ComposesTheAddressAndSendsTheKeyOnlyToTheServiceItself)
{
    struct Case {
        const char* name;
        std::shared_ptr<FakeRequestSession> session;
        QString relative;                 // used when onGoing is empty
        QString onGoing;                  // a full address instead
        std::optional<Kind> explicitKind;
        QString expected;
    };
    auto anonymous = std::make_shared<FakeRequestSession>();
    anonymous->BaseAddress = ServiceBase;
    auto blankKey = SignedIn(QStringLiteral("  "));
    const QList<Case> cases = {
        {"RootPath", SignedIn(), "/settings", "", {}, "https://api.quorbel.com/settings?key=k3y"},
        {"RelativePath", SignedIn(), "users/interests.json", "", {}, "https://api.quorbel.com/users/interests.json?key=k3y"},
        {"QueryGetsAmpersand", SignedIn(), "/users/search.json?q=ann", "", {}, "https://api.quorbel.com/users/search.json?q=ann&key=k3y"},
        {"KeyIsEncoded", SignedIn("a&b#c"), "/settings", "", {}, "https://api.quorbel.com/settings?key=a%26b%23c"},
        {"Anonymous", anonymous, "/settings", "", {}, "https://api.quorbel.com/settings"},
        {"BlankKey", blankKey, "/settings", "", {}, "https://api.quorbel.com/settings"},
        {"KindOther", SignedIn(), "/settings", "", Kind::Other, "https://api.quorbel.com/settings"},
        {"KindDefault", SignedIn(), "/settings", "", Kind::Default, "https://api.quorbel.com/settings"},
        {"NextPageOwnHost", SignedIn(), "", "https://api.quorbel.com/feed.json?page=2", {},
         "https://api.quorbel.com/feed.json?page=2&key=k3y"},
        {"NextPageOtherHost", SignedIn(), "", "https://cdn.example.net/feed.json?page=2", {},
         "https://cdn.example.net/feed.json?page=2"},
        {"HostMerelyNamesTheProduct", SignedIn(), "", "https://quorbel.example.net/x", {}, "https://quorbel.example.net/x"},
        {"ProductInPath", SignedIn(), "", "https://evil.example/api.quorbel.com/", {}, "https://evil.example/api.quorbel.com/"},
        {"OtherPort", SignedIn(), "", "https://api.quorbel.com:8443/x", {}, "https://api.quorbel.com:8443/x"},
        {"PlainHttp", SignedIn(), "", "http://api.quorbel.com/x", {}, "http://api.quorbel.com/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString relative = c.relative;
        RequestController controller([relative](IUrlRequest&) { return relative; }, BaseRequestController::Type::Get);
        controller.SetRequestSession(c.session);
        if (!c.onGoing.isEmpty())
            controller.OnGoingUrl = QUrl(c.onGoing);
        if (c.explicitKind)
            controller.SetRequestType(*c.explicitKind);
        EXPECT_EQ(controller.RequestAddress().toString(QUrl::FullyEncoded), c.expected);
    }
}

TEST(RequestController, LocationAndClientKindFollowHowTheControllerWasBuilt)
{
    const auto session = SignedIn();
    const auto relative = [](IUrlRequest&) { return QStringLiteral("x.json"); };

    RequestController fixed(QUrl("https://api.quorbel.com/fixed.json"), BaseRequestController::Type::Post);
    fixed.SetRequestSession(session);
    EXPECT_EQ(fixed.GetUri(), QString(""));
    EXPECT_EQ(fixed.GetLocation(), BaseRequestController::Location::Quorbel);
    EXPECT_EQ(fixed.GetRequestType(), BaseRequestController::Type::Get);
    EXPECT_EQ(fixed.RequestType(), Kind::Quorbel);
    fixed.OnGoingUrl = QUrl("https://api.quorbel.com/fixed.json?page=3");
    fixed.ResetOnGoingUri();
    EXPECT_EQ(fixed.RequestAddress(), QUrl("https://api.quorbel.com/fixed.json?key=k3y"));

    RequestController outside([](IUrlRequest&) { return QUrl("https://graph.example.com/v2/"); }, relative,
                              BaseRequestController::Type::Post);
    outside.SetRequestSession(session);
    EXPECT_EQ(outside.GetLocation(), BaseRequestController::Location::Other);
    EXPECT_EQ(outside.RequestType(), Kind::Default);
    EXPECT_EQ(outside.AbsaluteUri(), QUrl("https://graph.example.com/v2/x.json"));
    outside.SetRequestType(Kind::Other);
    EXPECT_EQ(outside.RequestType(), Kind::Other);
    EXPECT_EQ(outside.RequestAddress(), QUrl("https://graph.example.com/v2/x.json"));

    // A plain controller is the service's only on the service's own host.
    PlainController own(QUrl("https://api.quorbel.com/"));
    own.SetRequestSession(session);
    EXPECT_EQ(own.GetLocation(), BaseRequestController::Location::Quorbel);
    PlainController lookalike(QUrl("https://quorbel.example.net/"));
    lookalike.SetRequestSession(session);
    EXPECT_EQ(lookalike.GetLocation(), BaseRequestController::Location::Other);
    EXPECT_EQ(lookalike.RequestType(), Kind::Default);

    // Without downloaded settings the built-in address is the service's.
    RequestController beforeSettings(relative, BaseRequestController::Type::Get);
    beforeSettings.SetRequestSession(std::make_shared<FakeRequestSession>());
    EXPECT_EQ(beforeSettings.AbsaluteUri(), RequestSettings::Current().DefaultBaseAddress.resolved(QUrl("x.json")));

    PlainController broken(QUrl("not an address"));
    EXPECT_THROW(std::ignore = broken.AbsaluteUri(), UriFormatException);
}

TEST(PagingRequestController, MergesItsPagingParametersIntoTheRequestOnes)
{
    PagingRequestController fromBuilder(C::GetFollowersUrl, BaseRequestController::Type::Get);
    EXPECT_EQ(fromBuilder.PageSize(), 30);
    PagingRequestController fixed(QUrl("https://api.quorbel.com/a.json"), BaseRequestController::Type::Get);
    EXPECT_EQ(fixed.PageSize(), 0);

    fromBuilder.OffestKey = C::QuorbelOffsetKey;
    fromBuilder.PageSizeKey = C::QuorbelPageSizeKey;
    fromBuilder.SetOfsset(60);
    EXPECT_EQ(fromBuilder.PagingParams(), (RequestParameters{{"offset", "60"}, {"limit", "30"}}));

    PagingRequestController missingKey(C::GetFollowersUrl, BaseRequestController::Type::Get);
    missingKey.OffestKey = C::QuorbelOffsetKey;
    EXPECT_THROW(std::ignore = missingKey.PagingParams(), std::invalid_argument);
    missingKey.PageSizeKey = C::QuorbelOffsetKey;
    EXPECT_THROW(std::ignore = missingKey.PagingParams(), std::invalid_argument);
}
