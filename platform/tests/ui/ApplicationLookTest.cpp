// The look the shared test main applies, as the program applies it at start.
#include "platform/ui/ApplicationLook.h"
#include "tests/support/TextContrast.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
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

// The columns of a drawn widget that hold a colour: its first and last.
std::pair<int, int> ColumnsHolding(const QImage& image, bool (*holds)(QRgb))
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (holds(image.pixel(x, y))) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

// The widget shown and painted as on the screen, with the whole program laid
// out in a direction, as it is for a language written so: a render to an
// image would paint with a painter of no direction.
QImage Shown(QWidget& widget, Qt::LayoutDirection direction)
{
    QApplication::setLayoutDirection(direction);
    widget.show();
    for (int round = 0; round < 100 && !widget.windowHandle()->isExposed(); ++round)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    widget.repaint();
    const QImage image =
        widget.windowHandle()->isExposed() ? widget.screen()->grabWindow(widget.winId()).toImage() : QImage();
    QApplication::setLayoutDirection(Qt::LeftToRight);
    return image;
}

// Text in pure green: its ink stands out of the dark controls.
bool IsGreenInk(QRgb pixel) { return qGreen(pixel) > 110 && qRed(pixel) < 90; }

TEST(ApplicationLookTest, AButtonsPictureAndTextRightToLeftTakeTheMirroredPlacesOfLeftToRight)
{
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const auto isIcon = [](QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 80; };
    struct Drawn {
        int width;
        std::pair<int, int> icon;
        std::pair<int, int> text;
    };
    // At its own size and wider, where the pair sits in the middle; drawn by
    // the style alone and through a style sheet of its own (whose base style
    // lays the label out).
    const auto draw = [&](Qt::LayoutDirection direction, int extra, bool styled) {
        QPushButton button(QString::fromUtf8("\u0627\u0642\u062a\u0635\u0627\u0635 \u062d\u0631"));
        if (styled)
            button.setStyleSheet(QStringLiteral("QPushButton { background: #202024; border: none; padding: 7px 14px; }"));
        QPalette palette = button.palette();
        palette.setColor(QPalette::ButtonText, Qt::green);
        button.setPalette(palette);
        button.setIcon(QIcon(red));
        button.resize(button.sizeHint() + QSize(extra, 0));
        const QImage image = Shown(button, direction);
        return Drawn{image.width(), ColumnsHolding(image, isIcon), ColumnsHolding(image, IsGreenInk)};
    };
    for (const auto& [extra, styled] : {std::pair{0, false}, {60, false}, {0, true}, {160, true}}) {
        SCOPED_TRACE(testing::Message() << extra << (styled ? " styled" : ""));
        const Drawn ltr = draw(Qt::LeftToRight, extra, styled);
        const Drawn rtl = draw(Qt::RightToLeft, extra, styled);
        ASSERT_EQ(ltr.width, rtl.width);
        ASSERT_GE(ltr.icon.first, 0);
        ASSERT_GE(ltr.text.first, 0);
        const auto mirrored = [&](int x) { return ltr.width - 1 - x; };
        EXPECT_NEAR(rtl.icon.first, mirrored(ltr.icon.second), 1);
        EXPECT_NEAR(rtl.icon.second, mirrored(ltr.icon.first), 1);
        // The same word's ink, as far from the mirror as the gap beside the
        // picture and a glyph's side bearings; never cut at the edge.
        EXPECT_NEAR(rtl.text.first, mirrored(ltr.text.second), 5);
        EXPECT_NEAR(rtl.text.second, mirrored(ltr.text.first), 5);
        EXPECT_GE(rtl.text.first, 2);
    }
}

TEST(ApplicationLookTest, ALabelRightToLeftStartsOnTheRightAlsoWhenItsTextStartsWithALatinWord)
{
    for (const bool wrapped : {false, true}) {
        SCOPED_TRACE(wrapped ? "word-wrapped" : "one line");
        QLabel label(QStringLiteral("Quorbel ") + QString::fromUtf8("\u0645\u062d\u0631\u0631 \u0635\u0648\u0631"));
        QPalette palette = label.palette();
        palette.setColor(QPalette::WindowText, Qt::green);
        label.setPalette(palette);
        label.setWordWrap(wrapped);
        label.resize(3 * label.sizeHint().width(), label.sizeHint().height());
        const QImage image = Shown(label, Qt::RightToLeft);
        const auto [first, last] = ColumnsHolding(image, IsGreenInk);
        ASSERT_GE(first, 0);
        EXPECT_GE(last, image.width() - 4);
        EXPECT_GT(first, image.width() / 2);
    }
}

TEST(ApplicationLookTest, ATextWithNoRightToLeftLetterReadsLeftToRightWhereTheRightToLeftLineStarts)
{
    // An English question the language keeps, a negative number, a tag: drawn
    // right to left their signs would move to the other end ("?Do you", "10-",
    // "sunset#"). Each reads as left to right, set where the line starts.
    for (const QString& text : {QStringLiteral("Do you want to exit the app?"), QStringLiteral("-10"),
                                QStringLiteral("#sunset")}) {
        SCOPED_TRACE(text.toStdString());
        const auto shown = [&](Qt::LayoutDirection direction, Qt::Alignment alignment) {
            QLabel label(text);
            QPalette palette = label.palette();
            palette.setColor(QPalette::WindowText, Qt::green);
            label.setPalette(palette);
            label.setAlignment(alignment | Qt::AlignVCenter);
            label.resize(2 * label.sizeHint().width(), label.sizeHint().height());
            return Shown(label, direction);
        };
        const QImage rightToLeft = shown(Qt::RightToLeft, Qt::AlignLeft);
        const QImage leftToRightAtTheRight = shown(Qt::LeftToRight, Qt::AlignRight | Qt::AlignAbsolute);
        ASSERT_FALSE(rightToLeft.isNull());
        ASSERT_GE(ColumnsHolding(rightToLeft, IsGreenInk).first, 0);
        EXPECT_EQ(rightToLeft, leftToRightAtTheRight);
    }
}

} // namespace
} // namespace Quorbel::Platform
