#include "shell/tests/app/ShellTestApp.h"

#include "shell/popups/MessagePopup.h"
#include "shell/popups/ShowMessage.h"

#include "texts/AppResources.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

TEST(ShowMessageTest, AMessageClosesAfterSeventeenTicksPerCharacterAtMostOneHundredFifty)
{
    const LaunchedApp launched;
    struct Case {
        QString text;
        int ticks;
    } const cases[] = {{"hello", 85}, {"12345678", 136}, {"123456789", 150}, {QString(5000, u'x'), 150}, {"", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        QPointer<MessagePopup> popup = ShowMessage::ShowPopup(c.text);
        ASSERT_FALSE(popup.isNull());
        // Driven by hand: the event loop does not turn between ticks, so the
        // popup's own timer cannot add any.
        for (int tick = 0; tick < 1000 && !popup->IsClosing(); ++tick)
            popup->Tick();
        EXPECT_EQ(popup->TickCount(), c.ticks);
        EXPECT_TRUE(PumpShellUntil([&popup] { return popup.isNull(); }));
    }
    EXPECT_EQ(launched.Presenter().LayerCount(), 1);
}

TEST(ShowMessageTest, MessagesStackUndimmedAndCloseByThemselves)
{
    const LaunchedApp launched;
    QPointer<MessagePopup> first = ShowMessage::ShowPopup("first message");
    QPointer<MessagePopup> second = ShowMessage::ShowNormalMessage("second");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isMessage);
    EXPECT_TRUE(launched.Presenter().IsTopRootElement(second));
    EXPECT_TRUE(launched.Presenter().IsRootElement(first));
    // The tap area keeps taps from the page under it, undimmed for
    // messages and dimmed for other popups.
    EXPECT_FALSE(launched.Home()->IsActivated());
    QWidget* window = launched.app->Window();
    const QPoint corner(2, 2);
    QPalette light = launched.Home()->palette();
    light.setColor(QPalette::Window, Qt::white);
    launched.Home()->setPalette(light);
    launched.Home()->setAutoFillBackground(true);
    const QColor withMessages = window->grab().toImage().pixelColor(corner);
    auto* dimming = new PopupControlAppModel;
    dimming->ShowOnRoot();
    PumpShell();
    const QColor dimmed = window->grab().toImage().pixelColor(corner);
    dimming->Close();
    first->hide();
    second->hide();
    PumpShell(Testing::PopupCloseMs);
    const QColor bare = window->grab().toImage().pixelColor(corner);
    EXPECT_EQ(withMessages, bare);
    EXPECT_LT(dimmed.lightness(), bare.lightness());
    first->show();
    second->show();

    // 13 characters: 221 ticks of 16 ms, bounded to 150, so about 2.4 s.
    EXPECT_TRUE(PumpShellUntil([&] { return first.isNull() && second.isNull(); }, 6000));
    EXPECT_TRUE(launched.Home()->IsActivated());
}

TEST(ShowMessageTest, ErrorMessagesFallBackToTheNetworkErrorText)
{
    const LaunchedApp launched;
    const QString network = ShowMessage::NetworkErrorText();
    const auto translated = AppResources::GetString("error_message_network");
    EXPECT_EQ(network, translated.value_or("A network error occurred"));
    EXPECT_FALSE(network.isEmpty());

    struct Case {
        MessagePopup* popup;
        QString expected;
    } const cases[] = {
        {ShowMessage::ShowErrorMessage(), network},
        {ShowMessage::ShowErrorMessage(QString()), network},
        {ShowMessage::ShowErrorMessage(""), network},
        {ShowMessage::ShowErrorMessage("Disk full"), "Disk full"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.popup, nullptr);
        EXPECT_EQ(c.popup->Text(), c.expected);
        c.popup->Close();
    }
    PumpShell();
}

} // namespace
} // namespace Quorbel
