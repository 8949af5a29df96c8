// The fake service's hostile routes through each of the program's clients:
// the community client, the picture downloader and the package downloader.
// Every row must end in an error inside its bounds, send nothing to the
// address a redirect names, keep nothing, and the whole run must stay small.

#include "api/requests/RequestController.h"
#include "core/files/StorageFolders.h"
#include "core/net/ImageDownloader.h"
#include "core/net/WebException.h"
#include "foundation/settings/LocalStorageManager.h"
#include "shop/packages/PackageDownloadSettings.h"
#include "shop/tests/ShopTestSupport.h"

#include "core/tests/files/FileTestSupport.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <functional>

namespace Quorbel::Shop {
namespace {

using namespace Testing;
using Net::WebExceptionStatus;

// Small bounds, so that every row ends quickly: for the trickle a deadline
// far shorter than the inactivity time-out (which a trickle never reaches),
// for the other rows one so long that only the cap or the redirect rule
// can end them; caps far below what the routes send.
constexpr int InactivityMs = 5000;
constexpr int ShortDeadlineMs = 700;
constexpr int LongDeadlineMs = 30000;
constexpr qint64 Cap = 2 * 1024 * 1024;

// How a request ended: its WebException status, or -1 when it did not fail
// with one.
template <typename T>
int Ending(QCoro::Task<T>& task)
{
    const auto outcome = Settle(task);
    if (!outcome.Exception())
        return -1;
    try {
        std::rethrow_exception(outcome.Exception());
    } catch (const Net::WebException& failure) {
        return static_cast<int>(failure.Status());
    } catch (...) {
        return -1;
    }
}

long PeakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class HostileRoutesTest : public testing::Test, public ShopServiceFixture {
protected:
    HostileRoutesTest()
    {
        LocalStorageManager::SetValue(RequestSettings::TransferTimeoutKey, qint32(InactivityMs));
        LocalStorageManager::SetValue(RequestSettings::MaxAnswerBytesKey, qint64(Cap));
        LocalStorageManager::SetValue(PackageDownloadSettings::MaxPackageBytesKey, qint64(Cap));
        const auto& pictures = m_pictures->FileDownloader();
        pictures->SetTimeOut(InactivityMs);
        pictures->SetMaxFileSize(Cap);
    }

    // The deadline of all three clients, through their settings.
    void UseDeadline(int milliseconds)
    {
        LocalStorageManager::SetValue(RequestSettings::RequestDeadlineKey, qint32(milliseconds));
        RequestSettings::SetCurrent(RequestSettings::FromLocalSettings());
        LocalStorageManager::SetValue(PackageDownloadSettings::DeadlineKey, qint32(milliseconds));
        m_pictures->FileDownloader()->SetDeadline(milliseconds);
    }

    std::shared_ptr<ImageCache::ImageDownloader> m_pictures = std::make_shared<ImageCache::ImageDownloader>();
};

TEST_F(HostileRoutesTest, EveryClientEndsEveryHostileRouteInAnErrorWithinItsBounds)
{
    FakeCommunityService elsewhere; // the other port a redirect names
    struct Route {
        const char* name;
        QString pathAndQuery;
        WebExceptionStatus status;
        int deadlineMs;
    };
    const QString away = QString::fromLatin1(QUrl::toPercentEncoding(elsewhere.Url("/catch").toString()));
    const QList<Route> routes = {
        {"redirect to another port", FakeCommunityService::RedirectPath + "?to=" + away,
         WebExceptionStatus::RedirectRefused, LongDeadlineMs},
        {"trickle", FakeCommunityService::TricklePath + "?every=100", WebExceptionStatus::Timeout, ShortDeadlineMs},
        {"huge body", FakeCommunityService::HugePath, WebExceptionStatus::TooLarge, LongDeadlineMs},
        {"endless body", FakeCommunityService::EndlessPath, WebExceptionStatus::TooLarge, LongDeadlineMs},
        {"lying length", FakeCommunityService::LyingLengthPath, WebExceptionStatus::TooLarge, LongDeadlineMs},
    };
    struct Client {
        const char* name;
        std::function<int(const QString&)> fetch;
    };
    const QList<Client> clients = {
        {"community client",
         [](const QString& pathAndQuery) {
             RequestController controller([pathAndQuery](IUrlRequest&) { return pathAndQuery; }, BaseRequestController::Type::Get);
             auto sending = controller.DoRequestAsync();
             return Ending(sending);
         }},
        {"image downloader",
         [this](const QString& pathAndQuery) {
             auto loading = m_pictures->GetObjectAsync(m_service.Url(pathAndQuery).toString(), {});
             return Ending(loading);
         }},
        {"shop downloader",
         [this](const QString& pathAndQuery) {
             auto installing =
                 ShopDownloader::Instance().GetObjectAsync(m_service.Url(pathAndQuery).toString(), {});
             return Ending(installing);
         }},
    };
    for (const Client& client : clients) {
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(client.name) + ", " + route.name);
            UseDeadline(route.deadlineMs);
            QElapsedTimer clock;
            clock.start();
            EXPECT_EQ(client.fetch(route.pathAndQuery), static_cast<int>(route.status));
            // Settle gives up after 5 s; the trickle must end at its deadline.
            if (route.deadlineMs == ShortDeadlineMs) {
                EXPECT_LT(clock.elapsed(), ShortDeadlineMs + 1500); // slack for a busy machine
            }
            std::printf("%s, %s: %ld KiB\n", client.name, route.name, PeakMemoryKiB());
        }
    }
    EXPECT_EQ(m_service.RequestCount(FakeCommunityService::RedirectPath), clients.size());
    EXPECT_TRUE(elsewhere.Requests().isEmpty());

    // Nothing was kept: no cache entry, no file under way.
    EXPECT_TRUE(Settle(m_pictures->DiskCache()->AllKeysAsync()).Value().empty());
    EXPECT_TRUE(Settle(ShopDownloader::Instance().AllKeysAsync()).Value().empty());
    EXPECT_TRUE(Quorbel::Testing::FilesBelow(IO::StorageFolders::TemporaryFolder().Path()).isEmpty());

    const long peakKiB = PeakMemoryKiB();
    std::printf("hostile routes: peak resident memory %ld KiB (%.1f MB)\n", peakKiB, peakKiB / 1024.0);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's shadow memory and quarantine dwarf what the routes
    // hold: the bound says nothing there.
    std::printf("hostile routes: the memory bound is not checked under AddressSanitizer\n");
#else
    EXPECT_LT(peakKiB, 200L * 1024);
#endif
}

} // namespace
} // namespace Quorbel::Shop
