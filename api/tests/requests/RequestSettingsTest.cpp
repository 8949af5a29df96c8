#include "api/requests/RequestSettings.h"
#include "foundation/settings/LocalStorageManager.h"

#include <gtest/gtest.h>

using namespace Quorbel;

TEST(RequestSettings, StoredValuesReplaceTheBuiltInOnes)
{
    // The test main points the built-in address at this machine; look at the
    // program's own defaults here.
    const QByteArray testBase = qgetenv("QUORBEL_API_BASE");
    qunsetenv("QUORBEL_API_BASE");
    const RequestSettings defaults = RequestSettings::FromLocalSettings();
    EXPECT_EQ(defaults.App, "com.quorbel.studio");
    EXPECT_EQ(defaults.VersionCode, "27");
    EXPECT_EQ(defaults.DefaultBaseAddress.scheme(), "https");
    EXPECT_EQ(defaults.TransferTimeoutMs, 30000);
    EXPECT_EQ(defaults.RequestDeadlineMs, 120000);
    EXPECT_EQ(defaults.MaxAnswerBytes, 64LL * 1024 * 1024);

    LocalStorageManager::SetValue(RequestSettings::AppKey, QStringLiteral("com.quorbel.beta"));
    LocalStorageManager::SetValue(RequestSettings::TransferTimeoutKey, qint32(1500));
    LocalStorageManager::SetValue(RequestSettings::DefaultBaseAddressKey, QStringLiteral("https://staging.example.com/"));
    LocalStorageManager::SetValue(RequestSettings::RequestDeadlineKey, qint32(9000));
    LocalStorageManager::SetValue(RequestSettings::MaxAnswerBytesKey, qint64(3LL << 30));
    RequestSettings stored = RequestSettings::FromLocalSettings();
    EXPECT_EQ(stored.App, "com.quorbel.beta");
    EXPECT_EQ(stored.TransferTimeoutMs, 1500);
    EXPECT_EQ(stored.RequestDeadlineMs, 9000);
    EXPECT_EQ(stored.MaxAnswerBytes, 3LL << 30);
    EXPECT_EQ(stored.DefaultBaseAddress, QUrl("https://staging.example.com/"));
    EXPECT_EQ(stored.UserAgent, defaults.UserAgent);

    // Unusable values keep the defaults: no plain-text address, no zero time-out.
    LocalStorageManager::SetValue(RequestSettings::TransferTimeoutKey, qint32(0));
    LocalStorageManager::SetValue(RequestSettings::DefaultBaseAddressKey, QStringLiteral("http://staging.example.com/"));
    LocalStorageManager::SetValue(RequestSettings::RequestDeadlineKey, qint64(1LL << 40));
    LocalStorageManager::SetValue(RequestSettings::MaxAnswerBytesKey, qint32(-1));
    stored = RequestSettings::FromLocalSettings();
    EXPECT_EQ(stored.TransferTimeoutMs, 30000);
    EXPECT_EQ(stored.RequestDeadlineMs, defaults.RequestDeadlineMs);
    EXPECT_EQ(stored.MaxAnswerBytes, defaults.MaxAnswerBytes);
    EXPECT_EQ(stored.DefaultBaseAddress, defaults.DefaultBaseAddress);

    // The environment's address wins when it is https or this machine.
    qputenv("QUORBEL_API_BASE", "http://127.0.0.1:5/");
    EXPECT_EQ(RequestSettings::FromLocalSettings().DefaultBaseAddress, QUrl("http://127.0.0.1:5/"));
    qputenv("QUORBEL_API_BASE", "http://example.com/");
    EXPECT_EQ(RequestSettings::FromLocalSettings().DefaultBaseAddress, defaults.DefaultBaseAddress);
    qputenv("QUORBEL_API_BASE", testBase);
}
