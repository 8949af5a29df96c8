/*
 * Opens the debug page once with the sign-in setting absent and once with it stored as true.
 * Showing the page must leave the stored key as it was, and one click on the toggle must write the
 * opposite value.
 */
#include "settingsarea/DebugSettingsPage.h"

#include "foundation/settings/DebugSettingsManager.h"
#include "foundation/settings/LocalStorageManager.h"
#include "settingsarea/SettingsItemControl.h"
#include "settingsarea/tests/SettingsAreaFixture.h"

#include <QCheckBox>

namespace Quorbel::Testing {
namespace {

class DebugSettingsPageTest : public SettingsAreaFixture {};

TEST_F(DebugSettingsPageTest, ShowingStoresNothingAndOnlyAToggleStores)
{
    LaunchHome();
    // With nothing stored the toggle shows off and the click makes it true; with true stored it
    // shows on and the click makes it false.
    for (const std::optional<bool> stored : {std::optional<bool>(), std::optional<bool>(true)}) {
        SCOPED_TRACE(stored.has_value());
        if (stored)
            LocalStorageManager::SetValue(DebugSettingsManager::RequiredSignInKey, SettingValue(*stored));
        else
            LocalStorageManager::RemoveValue(DebugSettingsManager::RequiredSignInKey);
        Root()->Navigate(QString::fromLatin1(DebugSettingsPage::PageType));
        PumpUntil([] { return qobject_cast<DebugSettingsPage*>(Root()->Content()) != nullptr; });
        auto* const page = qobject_cast<DebugSettingsPage*>(Root()->Content());
        ASSERT_NE(page, nullptr);
        PumpShortly();
        EXPECT_EQ(page->RequiredSignInBtn()->SettingNotificationToggleSwitchValue(), stored.value_or(false));
        // In the first round the key must still be absent: displaying the default may not write
        // it.
        EXPECT_EQ(LocalStorageManager::ContainsKey(DebugSettingsManager::RequiredSignInKey), stored.has_value());

        page->RequiredSignInBtn()->SettingNotificationToggleSwitch()->click();
        EXPECT_EQ(DebugSettingsManager::Instance().IsSignInRequired(), !stored.value_or(false));
        EXPECT_TRUE(LocalStorageManager::ContainsKey(DebugSettingsManager::RequiredSignInKey));
        ASSERT_TRUE(SendBackKey());
        // Home must be showing before the next round, or its wait for a debug page could be met by
        // this one.
        PumpUntil([] { return qobject_cast<HomePage*>(Root()->Content()) != nullptr; });
    }
}

} // namespace
} // namespace Quorbel::Testing
