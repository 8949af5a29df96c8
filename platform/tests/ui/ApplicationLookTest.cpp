// The look the shared test main applies, as the program applies it at start.
#include "platform/ui/ApplicationLook.h"
#include "tests/support/TextContrast.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace Quorbel::Platform {
namespace {

TEST(ApplicationLookTest, EveryTextRoleReadsOnTheBackgroundItIsDrawnOn)
{
    const QPalette palette = QApplication::palette();
    struct Pair {
        const char* name;
        QPalette::ColorRole text;
        QPalette::ColorRole background;
    } const pairs[] = {
        {"window text", QPalette::WindowText, QPalette::Window},
        {"field text", QPalette::Text, QPalette::Base},
        {"field text on alternate rows", QPalette::Text, QPalette::AlternateBase},
        {"placeholder", QPalette::PlaceholderText, QPalette::Base},
        {"button text", QPalette::ButtonText, QPalette::Button},
        {"selection", QPalette::HighlightedText, QPalette::Highlight},
        {"tool tip", QPalette::ToolTipText, QPalette::ToolTipBase},
        {"link", QPalette::Link, QPalette::Window},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        EXPECT_GE(Testing::ContrastRatio(palette.color(QPalette::Active, pair.text),
                                         palette.color(QPalette::Active, pair.background)),
                  4.5);
    }
    // Dark: the window is the darker side of its text.
    EXPECT_LT(Testing::RelativeLuminance(palette.color(QPalette::Window)),
              Testing::RelativeLuminance(palette.color(QPalette::WindowText)));
    // Disabled text is told apart from enabled text.
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText), palette.color(QPalette::ButtonText));
}

TEST(ApplicationLookTest, EveryWindowCarriesTheProgramsIcon)
{
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QWidget window;
    EXPECT_FALSE(window.windowIcon().isNull());
    // The picture itself, drawn at the taskbar's size: mostly opaque, not blank.
    const QImage drawn = icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), QSize(48, 48));
    int opaque = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            opaque += qAlpha(drawn.pixel(x, y)) == 255;
    EXPECT_GT(opaque, 48 * 48 / 2);
}

} // namespace
} // namespace Quorbel::Platform
