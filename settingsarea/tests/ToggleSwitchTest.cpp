#include "settingsarea/SettingsItemControl.h"
#include "settingsarea/ToggleSwitch.h"
#include "tests/support/TextContrast.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>


namespace Quorbel {
namespace {

using Testing::ContrastRatio;

// The switch of a real settings row, drawn over the page's own dark
// background, as the notification view shows it.
TEST(ToggleSwitch, TheKnobShowsTheStateAgainstTheDarkPageAndAClickToggles)
{
    SettingsItemControl row;
    QPalette dark = row.palette();
    const QColor page(0x12, 0x11, 0x16);
    dark.setColor(QPalette::Window, page);
    row.setPalette(dark);
    row.setAutoFillBackground(true);
    row.SetHeaderContent("Likes");
    row.resize(400, 60);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    auto* const toggle = qobject_cast<ToggleSwitch*>(row.SettingNotificationToggleSwitch());
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->size(), toggle->sizeHint());

    const QRect track = toggle->TrackRect();
    const QPoint left(track.left() + track.height() / 2, track.center().y());
    const QPoint right(track.right() - track.height() / 2, track.center().y());
    struct Case {
        bool on;
        QPoint knob;
        QPoint bare;
    } const cases[] = {{false, left, right}, {true, right, left}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on);
        row.SetSettingNotificationToggleSwitchValue(c.on);
        const QImage drawn = toggle->grab().toImage();
        const QColor knob = drawn.pixelColor(c.knob);
        const QColor bare = drawn.pixelColor(c.bare);
        EXPECT_GE(ContrastRatio(knob, bare), 2.0) << knob.name().toStdString() << " on " << bare.name().toStdString();
        // Both the knob and, switched on, the track stand out from the page.
        EXPECT_GE(ContrastRatio(knob, page), 3.0) << knob.name().toStdString();
        if (c.on) {
            EXPECT_GE(ContrastRatio(bare, page), 3.0) << bare.name().toStdString();
        }
    }

    QSignalSpy changes(&row, &SettingsItemControl::OnChanged);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, right);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_FALSE(changes[0][1].toBool());
    QTest::mouseClick(toggle, Qt::LeftButton, {}, left);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_TRUE(changes[1][1].toBool());
    EXPECT_TRUE(row.SettingNotificationToggleSwitchValue());
}

} // namespace
} // namespace Quorbel
