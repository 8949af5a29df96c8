#include "foundation/info/AppInfo.h"
#include "foundation/settings/LocalStorageManager.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace Quorbel;

namespace {

struct StartResult {
    std::optional<QString> id;
    bool isNewUser;
};

// One start of the program: the identity step over what is stored now.
StartResult Start()
{
    const AppInfo info(AppInfo::DesktopPlatform);
    info.WaitForIdentity();
    return {info.AppInctanceId(), info.IsNewUser()};
}

} // namespace

TEST(AppInfo, IdentityAcrossStarts)
{
    const StartResult first = Start();
    ASSERT_TRUE(first.id.has_value());
    const AppInfo info(AppInfo::DesktopPlatform);
    const QRegularExpression form("^" + QRegularExpression::escape(info.DeviceSpec)
                                  + "-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    EXPECT_TRUE(form.match(*first.id).hasMatch()) << first.id->toStdString();
    EXPECT_TRUE(first.isNewUser);
    EXPECT_EQ(LocalStorageManager::GetValue<QString>("DeviceInfoID"), *first.id);
    EXPECT_EQ(LocalStorageManager::GetValue<std::optional<bool>>("IsNewUserinfo"), std::optional<bool>(true));

    // Later starts read the same identifier and the flag as it was stored.
    const StartResult second = Start();
    EXPECT_EQ(second.id, first.id);
    EXPECT_TRUE(second.isNewUser);

    // An identifier from before the flag existed: the installation is not new.
    LocalStorageManager::RemoveValue("IsNewUserinfo");
    const StartResult upgraded = Start();
    EXPECT_EQ(upgraded.id, first.id);
    EXPECT_FALSE(upgraded.isNewUser);
    EXPECT_EQ(LocalStorageManager::GetValue<std::optional<bool>>("IsNewUserinfo"), std::optional<bool>(false));

    // A stored value of the wrong type: a fresh identifier is made.
    LocalStorageManager::SetValue("DeviceInfoID", qint32(5));
    LocalStorageManager::SetValue("IsNewUserinfo", QString("yes"));
    const StartResult damaged = Start();
    ASSERT_TRUE(damaged.id.has_value());
    EXPECT_NE(damaged.id, first.id);
    EXPECT_TRUE(damaged.isNewUser);
}

TEST(AppInfo, VersionSpecAndProcessInstance)
{
    const AppInfo info(AppInfo::PhonePlatform);
    EXPECT_TRUE(info.IsPhone());
    EXPECT_TRUE(info.DeviceSpec.startsWith("ws"));
    EXPECT_EQ(info.DeviceSpec, "ws" + AppInfo::ArchitectureName(info.Architecture));
    EXPECT_EQ(info.GetApplicationVersion().split('.').size(), 4);
    EXPECT_EQ(QVersionNumber::fromString(info.GetApplicationVersion()), info.AppVersion);
    EXPECT_EQ(info.DeviecIdForDev(), info.DeviceSpec + "-developer-mode");
    EXPECT_EQ(info.DeviecIdFail(), info.DeviceSpec + "-error-generate-device-id");
    EXPECT_NE(info.GenerateDeviceId(), info.GenerateDeviceId());
    EXPECT_EQ(AppInfo::ApplicationVersion(), "27");
    AppInfo::SaveToFile("given");
    EXPECT_EQ(LocalStorageManager::GetValue<QString>("DeviceInfoID"), "given");

    EXPECT_FALSE(AppInfo::IsInitialized());
    EXPECT_THROW(AppInfo::Current(), std::invalid_argument);
    AppInfo::Init(AppInfo::DesktopPlatform);
    EXPECT_THROW(AppInfo::Init(AppInfo::DesktopPlatform), std::logic_error);
    EXPECT_FALSE(AppInfo::Current().IsPhone());
    AppInfo::Shutdown();
    EXPECT_FALSE(AppInfo::IsInitialized());
}
