// QUORBEL_OUTSIDE_BASE points every outside service at one stand-in, each
// under a path of its own; an address that is neither https nor this machine
// leaves the public ones.
#include "api/urls/InMemoryServiceAddresses.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(InMemoryServiceAddresses, TheOutsideBaseOfARunReplacesEveryServicesAddress)
{
    const QByteArray before = qgetenv("QUORBEL_OUTSIDE_BASE");
    qunsetenv("QUORBEL_OUTSIDE_BASE");
    const InMemoryServiceAddresses publicOnes;
    EXPECT_EQ(publicOnes.BaseAddress(OutsideService::Dropbox), QUrl("https://api.dropbox.com/1/"));

    qputenv("QUORBEL_OUTSIDE_BASE", "http://127.0.0.1:5/outside");
    const InMemoryServiceAddresses standIn;
    EXPECT_EQ(standIn.BaseAddress(OutsideService::Dropbox), QUrl("http://127.0.0.1:5/outside/1/"));
    EXPECT_EQ(standIn.BaseAddress(OutsideService::DropboxContent), QUrl("http://127.0.0.1:5/outside/content/1/"));
    EXPECT_EQ(standIn.BaseAddress(OutsideService::Live), QUrl("http://127.0.0.1:5/outside/v5.0/"));
    // A relative address stays under each service's own path, as "me" on
    // the public Graph host is its root's "me".
    for (const auto& [service, path] : {std::pair{OutsideService::Google, "/outside/google/me"},
                                        std::pair{OutsideService::Facebook, "/outside/graph/me"},
                                        std::pair{OutsideService::Clarifai, "/outside/clarifai/me"},
                                        std::pair{OutsideService::Instagram, "/outside/instagram/me"},
                                        std::pair{OutsideService::Live, "/outside/v5.0/me"}}) {
        const QUrl me = standIn.BaseAddress(service).resolved(QUrl(QStringLiteral("me")));
        EXPECT_EQ(me.host(), QStringLiteral("127.0.0.1")) << int(service);
        EXPECT_EQ(me.path(), QString::fromLatin1(path)) << int(service);
    }

    for (const char* refused : {"http://example.com/outside/", "ftp://127.0.0.1/", "not an address"}) {
        qputenv("QUORBEL_OUTSIDE_BASE", refused);
        EXPECT_EQ(InMemoryServiceAddresses().BaseAddress(OutsideService::Live), QUrl("https://apis.live.net/v5.0/"))
            << refused;
    }
    if (before.isNull())
        qunsetenv("QUORBEL_OUTSIDE_BASE");
    else
        qputenv("QUORBEL_OUTSIDE_BASE", before);
}

} // namespace
} // namespace Quorbel
