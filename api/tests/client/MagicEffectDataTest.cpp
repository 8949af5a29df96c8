/*
 * Checks that selecting an effect entry flips its two opposite visibilities, announces both, and
 * leaves no trace in the JSON.
 */
#include "api/client/SettingsRecords.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(MagicEffectData, SelectionDrivesBothVisibilitiesAndStaysOutOfTheJson)
{
    MagicEffectData entry;
    entry.uid = QStringLiteral("m1");
    EXPECT_FALSE(entry.Selected());
    EXPECT_EQ(entry.SettingsVisiblity(), Platform::Visibility::Collapsed);
    EXPECT_EQ(entry.SettingsCollapsed(), Platform::Visibility::Visible);

    QStringList names;
    entry.SubscribePropertyChanged([&names](const QString& name) { names << name; });
    entry.SetSelected(true);
    entry.SetSelected(true);
    // Two calls give four names: the setter announces both visibilities even when the value stays
    // the same, so listeners must cope with repeats.
    EXPECT_EQ(names, (QStringList{"SettingsCollapsed", "SettingsVisiblity", "SettingsCollapsed", "SettingsVisiblity"}));
    EXPECT_EQ(entry.SettingsVisiblity(), Platform::Visibility::Visible);
    EXPECT_EQ(entry.SettingsCollapsed(), Platform::Visibility::Collapsed);

    const nlohmann::json json = entry;
    EXPECT_FALSE(json.contains("Selected"));
    // Selection belongs to the running page, so an entry read back starts unselected.
    EXPECT_FALSE(json.get<MagicEffectData>().Selected());
}

} // namespace
} // namespace Quorbel
