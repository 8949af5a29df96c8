#include "shell/helpers/FrameExtension.h"
#include "shell/helpers/FrameworkElementExt.h"

#include "platform/ui/Frame.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

using namespace Quorbel;

TEST(FrameExtension, ParentFrames)
{
    Platform::Frame outer;
    auto* inner = new Platform::Frame(&outer);
    auto* panel = new QWidget(inner);
    auto* label = new QLabel(panel);

    EXPECT_EQ(FrameExtension::GetParent(nullptr), nullptr);
    EXPECT_EQ(FrameExtension::GetParent(label), panel);
    EXPECT_EQ(FrameExtension::GetParent(&outer), nullptr);
    EXPECT_EQ(FrameExtension::GetParentFrame(label, false), inner);
    EXPECT_EQ(FrameExtension::GetParentFrame(label, true), inner);
    EXPECT_EQ(FrameExtension::GetParentFrame(inner, true), inner);
    EXPECT_EQ(FrameExtension::GetParentFrame(inner, false), &outer);
    EXPECT_EQ(FrameExtension::GetParentFrame(&outer, false), nullptr);
    EXPECT_EQ(FrameExtension::GetParentFrame(nullptr, true), nullptr);
    EXPECT_EQ(FrameworkElementExt::GetParentFrame(inner), &outer);
    QLabel alone;
    EXPECT_EQ(FrameExtension::GetParentFrame(&alone, true), nullptr);
}

TEST(FrameworkElementExt, ElementRectInWindow)
{
    QWidget window;
    window.resize(300, 200);
    auto* panel = new QWidget(&window);
    panel->setGeometry(20, 30, 200, 100);
    auto* child = new QWidget(panel);
    child->setGeometry(5, 7, 40, 10);
    EXPECT_EQ(FrameworkElementExt::GetElementRect(child), QRect(25, 37, 40, 10));
    EXPECT_EQ(FrameworkElementExt::GetElementRect(&window), QRect(0, 0, 300, 200));
}

TEST(FrameworkElementExt, ShorteningTexts)
{
    const QString text = "The quick brown fox jumps over the lazy dog.jpg";
    QLabel label(text);
    const int full = FrameworkElementExt::ActualWidth(&label);

    // Fits: unchanged, no ellipsis.
    EXPECT_EQ(FrameworkElementExt::RedundantTextByWidthCentre(&label, full), text);
    EXPECT_EQ(FrameworkElementExt::RedundantTextByWidth(&label, full), text);

    for (const double width : {full * 0.75, full * 0.4, 1.0}) {
        label.setText(text);
        const QString centre = FrameworkElementExt::RedundantTextByWidthCentre(&label, width);
        EXPECT_EQ(label.text(), centre);
        EXPECT_TRUE(centre.endsWith("...g.jpg") || centre.endsWith("dog.jpg")) << centre.toStdString();
        EXPECT_TRUE(centre.contains("..."));
        EXPECT_TRUE(text.startsWith(centre.left(centre.indexOf("...")))) << centre.toStdString();
        if (width > 1.0) {
            EXPECT_LE(FrameworkElementExt::ActualWidth(&label), width) << centre.toStdString();
        }

        label.setText(text);
        const QString end = FrameworkElementExt::RedundantTextByWidth(&label, width);
        EXPECT_TRUE(end.endsWith("..."));
        EXPECT_TRUE(text.startsWith(end.chopped(3))) << end.toStdString();
        if (width > 1.0) {
            EXPECT_LE(FrameworkElementExt::ActualWidth(&label), width);
        }
    }

    label.setText("abcdef");
    EXPECT_EQ(FrameworkElementExt::RedundantTextByWidthCentre(&label, 1), "abcdef");
}
