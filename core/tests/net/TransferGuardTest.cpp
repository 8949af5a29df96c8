#include "core/net/FileDownloader.h"
#include "core/net/TransferGuard.h"

#include "api/tests/support/FakeCommunityService.h"
#include "core/tests/files/FileTestSupport.h"
#include "core/tests/net/NetTestSupport.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace Quorbel;
using namespace Quorbel::Net;
using namespace Quorbel::Testing;

TEST(TransferGuard, RedirectRulesByTarget)
{
    struct Case {
        const char* from;
        const char* to;
        bool sameOrigin;
        bool secureOnly;
    };
    const Case cases[] = {
        {"https://api.example/a", "https://api.example/b?x=1", true, true},
        {"https://api.example/a", "https://API.example:443/b", true, true},
        {"https://api.example/a", "https://cdn.example/b", false, true},
        {"https://api.example/a", "https://api.example:8443/b", false, true},
        {"https://api.example/a", "http://api.example/b", false, false},
        {"http://static.example/a", "http://static.example/b", true, false},
        {"http://static.example/a", "https://static.example/b", false, true},
        {"http://127.0.0.1:5000/a", "http://127.0.0.1:5000/b", true, true},
        {"http://127.0.0.1:5000/a", "http://127.0.0.1:5001/b", false, false},
        {"http://127.0.0.1:5000/a", "http://localhost:5000/b", false, false},
        {"https://api.example/a", "ftp://api.example/b", false, false},
        {"https://api.example/a", "file:///etc/passwd", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(TransferGuard::MayRedirect(QUrl(c.from), QUrl(c.to), RedirectRule::SameOrigin), c.sameOrigin);
        EXPECT_EQ(TransferGuard::MayRedirect(QUrl(c.from), QUrl(c.to), RedirectRule::SecureOnly), c.secureOnly);
    }
}

TEST(TransferGuard, ADownloadFollowsARedirectOnlyWhereItMay)
{
    FakeCommunityService service;
    FakeCommunityService elsewhere;
    service.Route("GET", "/moved", [&service](const FakeRequest&) {
        return FakeAnswer::Redirect(service.Url(FakeCommunityService::EchoPath), 302);
    });
    service.Route("GET", "/away", [&elsewhere](const FakeRequest&) {
        return FakeAnswer::Redirect(elsewhere.Url(FakeCommunityService::EchoPath), 302);
    });
    FileDownloader downloader;
    auto following = downloader.GetObjectAsync(service.Url("/moved").toString(), {});
    const std::optional<IO::WFile> file = Settle(following).Value();
    ASSERT_TRUE(file);
    EXPECT_EQ(ReadFile(file->FileFullPath()), R"({"status":"success"})");

    auto refused = downloader.GetObjectAsync(service.Url("/away").toString(), {});
    EXPECT_EQ(EndingOf(refused), Web(WebExceptionStatus::RedirectRefused));
    EXPECT_TRUE(elsewhere.Requests().isEmpty());
}
