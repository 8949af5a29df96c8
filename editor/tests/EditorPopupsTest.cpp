/*
 * Drives the resize and discard popups through their boxes, buttons and handlers, and checks the
 * texts, sizes, signals and answers that come back. The fixture points the static refusal hook of
 * the resize control at a list, so a refused character shows up as a message there. Showing the
 * discard popup yields a pending result that a click completes, while its signal reports clicks
 * separately. The scroll mode converter is plain value mapping and needs no fixture.
 */
#include "editor/core/Editor.h"
#include "editor/core/ScrollViewInvertModeConverter.h"
#include "editor/popups/DiscardPopup.h"
#include "editor/popups/ResizeControl.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace Quorbel::Editor {
namespace {

class EditorPopupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hook is static and captures this fixture, so TearDown clears it before the fixture
        // goes away.
        ResizeControl::ShowNotAllowed = [this](QString text) { messages.push_back(text); };
    }
    void TearDown() override { ResizeControl::ShowNotAllowed = nullptr; }

    Testing::LaunchedApp app;
    std::vector<QString> messages;
};

TEST_F(EditorPopupsTest, ResizeKeepsTheAspectRatioAndOpensConfirmable)
{
    ResizeControl narrow;
    narrow.Show(10, 77);
    EXPECT_EQ(narrow.WidthText->text(), "10");
    EXPECT_EQ(narrow.HeightText->text(), "77");
    EXPECT_EQ(narrow.ImageWidth, 10);
    EXPECT_TRUE(narrow.ResizeBtn->isEnabled());

    ResizeControl popup;
    popup.Show(4000, 3000);
    // setText does not move the focus, so the box about to be edited is sent a focus event first,
    // as if the user had clicked into it.
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(popup.WidthText, &focusIn);
    popup.WidthText->setText("1000");
    EXPECT_EQ(popup.HeightText->text(), "750");
    QCoreApplication::sendEvent(popup.HeightText, &focusIn);
    popup.HeightText->setText("500");
    // 500 * 4000 / 3000 is 666.67, and the fraction is dropped rather than rounded up.
    EXPECT_EQ(popup.WidthText->text(), "666");
    EXPECT_EQ(popup.ImageWidth, 666);
    // The letter is taken out and the digits around it stay, with one message for the refusal.
    popup.HeightText->setText("5a0");
    EXPECT_EQ(popup.HeightText->text(), "50");
    EXPECT_EQ(popup.ImageHeight, 50);
    EXPECT_EQ(messages, std::vector<QString>{"Not allowed!"});
    // Emptying one box empties the other and zeroes the size, which also blocks the resize button.
    popup.HeightText->setText("");
    EXPECT_EQ(popup.ImageWidth, 0);
    EXPECT_TRUE(popup.WidthText->text().isEmpty());
    EXPECT_FALSE(popup.ResizeBtn->isEnabled());

    std::vector<ResizeEventHandler> resized;
    QObject::connect(&popup, &ResizeControl::OnResize, [&](ResizeEventHandler size) { resized.push_back(size); });
    popup.HeightText->setText("300");
    popup.ResizeBtn->click();
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].Width, 400);
    EXPECT_EQ(resized[0].Height, 300);
}

TEST_F(EditorPopupsTest, DiscardAnswersOnceAndReportsEveryClick)
{
    auto* popup = new DiscardPopup;
    std::vector<bool> changed;
    QObject::connect(popup, &DiscardPopup::onChanged, [&](bool discard) { changed.push_back(discard); });
    auto showing = popup->Show();
    popup->DiscardButton_Click();
    // The second click comes after the answer is settled: it still raises the signal with false,
    // but the answer stays true.
    popup->close_butt_Click();
    const auto answer = Testing::Settle(showing);
    EXPECT_TRUE(answer.Value());
    EXPECT_EQ(changed, (std::vector<bool>{true, false}));

    auto* keep = new DiscardPopup;
    auto keeping = keep->Show();
    keep->CancelBtn->click();
    EXPECT_FALSE(Testing::Settle(keeping).Value());
}

TEST(ScrollViewInvertModeConverterTest, SwapsEnabledAndDisabled)
{
    EXPECT_EQ(ScrollViewInvertModeConverter::Convert(ScrollMode::Enabled), ScrollMode::Disabled);
    EXPECT_EQ(ScrollViewInvertModeConverter::Convert(ScrollMode::Disabled), ScrollMode::Enabled);
    EXPECT_EQ(ScrollViewInvertModeConverter::ConvertBack(ScrollMode::Auto), ScrollMode::Auto);
}

} // namespace
} // namespace Quorbel::Editor
