/*
 * Downloads packages from a fake service through ShopDownloader and ResourceDownloader and checks
 * what ends up in their caches. Request() starts a download, Settle() waits for it, and Bytes()
 * reads the cached file from disk, while the request count of a package's path shows whether the
 * cache or the service answered. Further tests cover the address an item builds from its flags,
 * refused addresses, and the limits that PackageDownloadSettings reads from local storage.
 */
#include "shop/tests/ShopTestSupport.h"

#include "core/files/NotSupportedException.h"
#include "core/net/WebException.h"
#include "foundation/settings/LocalStorageManager.h"
#include "shop/packages/PackageDownloadSettings.h"
#include "shop/packages/ResourceDownloader.h"

#include <gtest/gtest.h>

#include <QFile>

namespace Quorbel::Shop {
namespace {

using namespace Testing;

class ShopDownloaderTest : public testing::Test, public ShopServiceFixture {
protected:
    // The download begins as soon as this is called, not when the task is settled, so a test can
    // have several under way at once.
    QCoro::Task<std::optional<IO::WFile>> Request(const QString& uid)
    {
        return ShopDownloader::Instance().GetObjectAsync(PackageUrl(uid), CancellationToken::None());
    }

    // The file must hold a value. One that cannot be opened gives empty bytes, which makes the
    // caller's comparison fail.
    static QByteArray Bytes(const std::optional<IO::WFile>& file)
    {
        QFile stream(file->FileFullPath());
        return stream.open(QIODevice::ReadOnly) ? stream.readAll() : QByteArray();
    }
};

TEST_F(ShopDownloaderTest, JoinsRequestsOfOneAddressAndRunsAtMostThreeDownloads)
{
    // The 400 ms delay holds the first three downloads open while the fourth asks for a place.
    // Each package has its own content, so mixed-up files would be noticed.
    for (const QString uid : {"p1", "p2", "p3", "p4"})
        ServePackage(uid, uid.toUtf8().repeated(1000), 400);
    auto first = Request("p1");
    // Same address while the first download is still running: it must join that one and take no
    // place of its own.
    auto again = Request("p1");
    auto second = Request("p2");
    auto third = Request("p3");
    auto fourth = Request("p4");
    ASSERT_TRUE(PumpUntil([&] { return m_service.Requests().size() >= 3; }));
    // Handles whatever is still pending, so that a fourth request sent too early would arrive
    // before the count is checked.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(m_service.Requests().size(), 3); // the fourth waits for a free place
    const auto a = Settle(first).Value();
    const auto b = Settle(again).Value();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->FilePath(), b->FilePath());
    EXPECT_EQ(Bytes(a), QByteArray("p1").repeated(1000));
    EXPECT_TRUE(Settle(second).Value() && Settle(third).Value());
    EXPECT_EQ(Bytes(Settle(fourth).Value()), QByteArray("p4").repeated(1000));
    // Five calls, four requests: the second call for p1 was answered by the first one's download.
    for (const QString uid : {"p1", "p2", "p3", "p4"})
        EXPECT_EQ(m_service.RequestCount(PackagePath(uid)), 1) << uid.toStdString();
}

TEST_F(ShopDownloaderTest, DownloadsAgainAfterDeleteOrWhenTheCachedFileVanished)
{
    ServePackage("p1", "package bytes");
    auto installing = Request("p1");
    const auto installed = Settle(installing).Value();
    ASSERT_TRUE(installed);
    auto present = ShopDownloader::Instance().GetFromCacheAsync(PackageUrl("p1"));
    EXPECT_TRUE(Settle(present).Value());

    // Removes the package through the downloader, so the next request has to go to the service
    // again.
    auto deleting = ShopDownloader::Instance().DeleteFileAsync(PackageUrl("p1"));
    Succeeded(Settle(deleting));
    auto absent = ShopDownloader::Instance().GetFromCacheAsync(PackageUrl("p1"));
    EXPECT_FALSE(Settle(absent).Value());
    auto reinstalling = Request("p1");
    const auto reinstalled = Settle(reinstalling).Value();
    ASSERT_TRUE(reinstalled);
    EXPECT_EQ(m_service.RequestCount(PackagePath("p1")), 2);

    // Takes the file away without telling the cache. The lookup must notice that the file is gone
    // and not rely on its own record, or callers would get a path to nothing.
    ASSERT_TRUE(QFile::remove(reinstalled->FileFullPath()));
    auto vanished = ShopDownloader::Instance().GetFromCacheAsync(PackageUrl("p1"));
    EXPECT_FALSE(Settle(vanished).Value());
    auto fetching = Request("p1");
    EXPECT_EQ(Bytes(Settle(fetching).Value()), "package bytes");
    EXPECT_EQ(m_service.RequestCount(PackagePath("p1")), 3);
}

TEST_F(ShopDownloaderTest, TheLargeResourceFlagPicksTheLargePackagePath)
{
    // Only the large path has a route, so receiving "large" below shows that the address from the
    // item's flag was the one requested.
    m_service.Route("GET", "/shop/package_v1_1024/big", [](const FakeRequest&) {
        return FakeAnswer::Raw("large", 200, "application/octet-stream");
    });
    ShopItem large;
    // has_large_res decides the path; has_clipart is set on both items, so it cannot be what makes
    // the difference.
    nlohmann::json(ItemJson("big", R"({"has_large_res":true,"has_clipart":true})")).get_to(large);
    ShopItem plain;
    nlohmann::json(ItemJson("small", R"({"has_clipart":true})")).get_to(plain);
    EXPECT_EQ(large.DownloadUrl(), m_service.Url("/shop/package_v1_1024/big").toString());
    EXPECT_EQ(plain.DownloadUrl(), PackageUrl("small"));
    EXPECT_EQ(ShopDownloader::DownloadUri(large), QUrl(large.DownloadUrl()));
    auto fetching = ShopDownloader::Instance().node()->GetObjectAsync(large.DownloadUrl(), CancellationToken::None());
    EXPECT_EQ(Bytes(Settle(fetching).Value()), "large");
}

TEST_F(ShopDownloaderTest, RefusesUntrustedAddressesAndOversizedPackages)
{
    // Plain http to another host, a scheme other than http on the local host, and a local file.
    // The refusal appears when the task's value is taken, not when the call is made.
    for (const QString address : {"http://static.example/shop/package_v1/x", "ftp://127.0.0.1/x", "file:///etc/passwd"}) {
        SCOPED_TRACE(address.toStdString());
        auto fetching = ShopDownloader::Instance().GetObjectAsync(address, CancellationToken::None());
        EXPECT_THROW(Settle(fetching).Value(), IO::NotSupportedException);
    }
    // The cap is the stored setting, read when the download starts.
    LocalStorageManager::SetValue(PackageDownloadSettings::MaxPackageBytesKey, qint32(10));
    // 100 bytes against a cap of 10.
    ServePackage("huge", QByteArray(100, 'x'));
    auto fetching = Request("huge");
    try {
        Settle(fetching).Value();
        ADD_FAILURE() << "an oversized package was kept";
    } catch (const Net::WebException& error) {
        EXPECT_EQ(error.Status(), Net::WebExceptionStatus::TooLarge);
    }
    // The failed download must leave nothing behind, or a later lookup would take the package for
    // an installed one.
    auto absent = ShopDownloader::Instance().GetFromCacheAsync(PackageUrl("huge"));
    EXPECT_FALSE(Settle(absent).Value());
    // The oversized package made the single request; the refused addresses added none here.
    EXPECT_EQ(m_service.Requests().size(), 1);

    // Now the cap equals the size, and the package passes: the limit is inclusive, and a changed
    // setting applies to the next download.
    LocalStorageManager::SetValue(PackageDownloadSettings::MaxPackageBytesKey, qint32(100));
    auto fitting = Request("huge");
    EXPECT_EQ(Bytes(Settle(fitting).Value()), QByteArray(100, 'x'));
}

TEST(PackageDownloadSettings, StoredCountsReplaceTheDefaults)
{
    // Read before anything is stored, as the last checks compare against these values.
    const PackageDownloadSettings defaults = PackageDownloadSettings::FromLocalSettings();
    EXPECT_EQ(defaults.MaxPackageBytes, 200LL * 1024 * 1024);
    EXPECT_GT(defaults.DeadlineMs, 120000); // longer than an answer's
    // 5 GiB does not fit in 32 bits, so the cap is stored as a 64-bit number here, while the
    // deadline is a 32-bit one; both widths must be read.
    LocalStorageManager::SetValue(PackageDownloadSettings::MaxPackageBytesKey, qint64(5LL << 30));
    LocalStorageManager::SetValue(PackageDownloadSettings::DeadlineKey, qint32(900));
    // The settings are a snapshot, so stored changes show only after reading them again.
    PackageDownloadSettings stored = PackageDownloadSettings::FromLocalSettings();
    EXPECT_EQ(stored.MaxPackageBytes, 5LL << 30);
    EXPECT_EQ(stored.DeadlineMs, 900);
    // Counts that are no bound keep the defaults.
    LocalStorageManager::SetValue(PackageDownloadSettings::MaxPackageBytesKey, qint32(0));
    // Zero is refused as a cap and 2^40 ms as a deadline, so a bad value at either end falls back
    // to the default and not to the count stored earlier.
    LocalStorageManager::SetValue(PackageDownloadSettings::DeadlineKey, qint64(1LL << 40));
    stored = PackageDownloadSettings::FromLocalSettings();
    EXPECT_EQ(stored.MaxPackageBytes, defaults.MaxPackageBytes);
    EXPECT_EQ(stored.DeadlineMs, defaults.DeadlineMs);
}

} // namespace
} // namespace Quorbel::Shop

namespace Quorbel::Shop {
namespace {

using namespace Testing;

class ResourceDownloaderTest : public testing::Test, public ShopServiceFixture {};

TEST_F(ResourceDownloaderTest, EmptyingTheResourcesKeepsTheIcons)
{
    // The delay keeps the download running long enough to look at its operation.
    ServePackage("mask", "mask file", 200);
    ServePackage("mask_icon", "mask icon");
    auto& downloader = ResourceDownloader::Instance();
    auto fetching = downloader.GetObjectAsync(PackageUrl("mask"), CancellationToken::None());
    // Once the service has seen the request, the operation is past the cache lookup and its state
    // can be checked.
    ASSERT_TRUE(PumpUntil([&] { return m_service.RequestCount(PackagePath("mask")) == 1; }));
    const auto running = downloader.GetOperationInfo(PackageUrl("mask"));
    ASSERT_TRUE(running);
    EXPECT_EQ(running->State(), IO::NodeOperationState::ReadingFromSecondarySource);
    EXPECT_TRUE(Settle(fetching).Value());
    // Operation info exists only while the download runs; the finished one is gone.
    EXPECT_FALSE(downloader.GetOperationInfo(PackageUrl("mask")));
    auto icon = downloader.GetIconObjectAsync(PackageUrl("mask_icon"), CancellationToken::None());
    EXPECT_TRUE(Settle(icon).Value());

    auto emptying = downloader.DeleteAllFilesAsync();
    Succeeded(Settle(emptying));
    auto keys = downloader.AllKeysAsync();
    // The icon fetched above is still cached at this point, so this list of keys does not cover
    // icons.
    EXPECT_TRUE(Settle(keys).Value().empty());
    auto again = downloader.GetIconObjectAsync(PackageUrl("mask_icon"), CancellationToken::None());
    EXPECT_TRUE(Settle(again).Value());
    // The count stays at 1, so the icon came from its cache after the resources had been emptied.
    EXPECT_EQ(m_service.RequestCount(PackagePath("mask_icon")), 1);
}

} // namespace
} // namespace Quorbel::Shop
