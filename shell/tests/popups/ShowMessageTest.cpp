#include "shell/tests/window/ShellTestApp.h"

#include "shell/popups/FootBar.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/MessageQueue.h"
#include "shell/popups/ShowMessage.h"

#include "texts/AppResources.h"

#include <QPointer>
#include <functional>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

// A click as the window system delivers it: the widget under the pointer
// is found by Qt, so a layer lying over it catches it.
void ClickWindowAt(QWidget* window, QPoint at)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    PumpShell();
}

TEST(ShowMessageTest, AMessageClosesAfterSeventeenTicksPerCharacterAtMostOneHundredFifty)
{
    const LaunchedApp launched;
    struct Case {
        QString text;
        int ticks;
    } const cases[] = {{"hello", 85},
                       {"12345678", 136},
                       {"123456789", 150},
                       {QString(MessagePopup::LongMessageLength, u'x'), 150},
                       {"", 1}};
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

// Words too long to read in 2.4 s, and words that offer something to do,
// stay at the foot of the window until the user presses a button of theirs
// or Escape: no tick and no click beside them ends them, the page under them
// still takes its clicks, and short messages show meanwhile.
TEST(ShowMessageTest, ALongMessageOrOneWithActionsStaysUntilTheUserDismissesIt)
{
    const LaunchedApp launched;
    QWidget* const window = launched.app->Window();
    window->resize(800, 600);
    PumpShell();
    auto* const button = new QPushButton(QStringLiteral("pick"), launched.Home());
    button->setGeometry(20, 20, 120, 40);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });

    int acted = 0;
    struct Case {
        const char* name;
        std::function<MessagePopup*()> show;
        int buttons;
    } const cases[] = {
        {"long", [] { return ShowMessage::ShowPopup(QString(MessagePopup::LongMessageLength + 1, u'x')); }, 1},
        {"asked", [] { return ShowMessage::ShowLasting(QStringLiteral("Kept")); }, 1},
        {"action",
         [&acted] { return ShowMessage::ShowLasting(QStringLiteral("Do it?"), {{QStringLiteral("Do"), QStringLiteral("dialog-ok"), [&acted] { ++acted; }}}); },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointer<MessagePopup> lasting = c.show();
        ASSERT_TRUE(lasting);
        PumpShell();
        EXPECT_TRUE(lasting->IsLasting());
        ASSERT_EQ(lasting->Buttons().size(), c.buttons);
        EXPECT_EQ(lasting->Buttons().last()->text(), AppResources::gen_close());
        const QRect box = lasting->Content()->geometry().translated(lasting->mapTo(window, QPoint()));
        EXPECT_GT(box.center().y(), window->height() / 2) << "it lies low, clear of the middle";

        for (int tick = 0; tick < 1000; ++tick)
            lasting->Tick();
        ClickWindowAt(window, button->mapTo(window, button->rect().center()));
        ClickWindowAt(window, box.topLeft() + QPoint(12, 12)); // the box itself, beside its buttons
        // A short message shows over the middle meanwhile and goes by itself.
        const QPointer<MessagePopup> brief = ShowMessage::ShowPopup(QStringLiteral("brief"));
        ASSERT_TRUE(brief);
        EXPECT_EQ(MessageQueue::Shown(), brief);
        brief->Close();
        ASSERT_TRUE(PumpShellUntil([&] { return brief.isNull(); }));
        ASSERT_TRUE(lasting) << "it went without the user";
        EXPECT_EQ(MessageQueue::ShownLasting(), lasting);

        const int actedBefore = acted;
        QTest::mouseClick(lasting->Buttons().first(), Qt::LeftButton);
        EXPECT_TRUE(PumpShellUntil([&] { return lasting.isNull(); }));
        EXPECT_EQ(acted - actedBefore, c.buttons - 1) << "an action runs once, Close runs none";
    }
    EXPECT_EQ(clicks, 3);
    // Escape, the back request, dismisses it as Close does.
    const QPointer<MessagePopup> dismissed = ShowMessage::ShowPopup(QString(MessagePopup::LongMessageLength + 1, u'y'));
    ASSERT_TRUE(dismissed);
    PumpShell();
    ASSERT_TRUE(dismissed->IsLasting());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(PumpShellUntil([&] { return dismissed.isNull(); }));
}

// A lasting message lies above a bar of buttons along the window's foot
// (the home page's tabs and Create), never over it: as the bar shows, hides
// and grows, and in a window too low for both it keeps inside the window.
TEST(ShowMessageTest, ALastingMessageLiesAboveTheBarAtTheWindowsFoot)
{
    const LaunchedApp launched;
    QWidget* const window = launched.app->Window();
    window->resize(1280, 800);
    PumpShell();
    auto* const bar = new QWidget(window);
    FootBar::Mark(*bar);
    bar->setGeometry(0, window->height() - 52, window->width(), 52);
    bar->show();
    // A bar elsewhere is no foot bar.
    auto* const top = new QWidget(window);
    FootBar::Mark(*top);
    top->setGeometry(0, 0, window->width(), 80);
    top->show();

    const QPointer<MessagePopup> lasting = ShowMessage::ShowPopup(
        QStringLiteral("a-photo-with-a-rather-long-name-from-the-holidays.png cannot be found."
                       " It may have been moved or deleted."));
    ASSERT_TRUE(lasting);
    ASSERT_TRUE(PumpShellUntil([&] { return lasting->isVisible(); }));
    ASSERT_TRUE(lasting->IsLasting());
    const auto box = [&] { return lasting->Content()->geometry().translated(lasting->mapTo(window, QPoint())); };
    const auto clearOfBar = [&] { return box().bottom() <= bar->geometry().top() && box().bottom() > 400; };
    EXPECT_TRUE(PumpShellUntil(clearOfBar)) << "box " << box().bottom() << ", bar " << bar->geometry().top();

    bar->hide();
    EXPECT_TRUE(PumpShellUntil([&] { return box().bottom() == window->height() - 1; })) << "with no bar, at the foot";
    bar->setGeometry(0, window->height() - 120, window->width(), 120);
    bar->show();
    EXPECT_TRUE(PumpShellUntil(clearOfBar)) << "box " << box().bottom() << ", bar " << bar->geometry().top();

    // Too low a window for the box above the bar: the box stays whole in it.
    bar->setGeometry(0, 40, window->width(), window->height() - 40);
    PumpShell();
    EXPECT_TRUE(window->rect().contains(box())) << box().y() << " " << box().height();
    lasting->Close();
    EXPECT_TRUE(PumpShellUntil([&] { return lasting.isNull(); }));
}

TEST(ShowMessageTest, MessagesShowOneAtATimeUndimmedAndCloseByThemselves)
{
    const LaunchedApp launched;
    QPointer<MessagePopup> first = ShowMessage::ShowPopup("first message");
    QPointer<MessagePopup> second = ShowMessage::ShowNormalMessage("second");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isMessage);
    // The second waits, off the screen, until the first has gone.
    EXPECT_TRUE(launched.Presenter().IsTopRootElement(first));
    EXPECT_FALSE(launched.Presenter().IsRootElement(second));
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(MessageQueue::Waiting(), 1);
    // Words already on screen or waiting are not queued again.
    EXPECT_EQ(ShowMessage::ShowPopup("first message"), first);
    EXPECT_EQ(ShowMessage::ShowPopup("second"), second);
    EXPECT_EQ(MessageQueue::Waiting(), 1);

    // A message does not dim the page; other popups do.
    EXPECT_FALSE(launched.Home()->IsActivated());
    QWidget* window = launched.app->Window();
    const QPoint corner(2, 2);
    QPalette light = launched.Home()->palette();
    light.setColor(QPalette::Window, Qt::white);
    launched.Home()->setPalette(light);
    launched.Home()->setAutoFillBackground(true);
    const QColor withMessage = window->grab().toImage().pixelColor(corner);
    const QPointer<PopupControlAppModel> dimming = new PopupControlAppModel;
    dimming->ShowOnRoot();
    PumpShell();
    const QColor dimmed = window->grab().toImage().pixelColor(corner);
    dimming->Close();
    first->hide();
    ASSERT_TRUE(PumpShellUntil([&] { return dimming.isNull(); }, 30000));
    const QColor bare = window->grab().toImage().pixelColor(corner);
    EXPECT_EQ(withMessage, bare);
    EXPECT_LT(dimmed.lightness(), bare.lightness());
    first->show();

    // 13 characters: 221 ticks of 16 ms, bounded to 150, so about 2.4 s.
    ASSERT_TRUE(PumpShellUntil([&] { return first.isNull(); }, 30000));
    ASSERT_TRUE(second);
    EXPECT_TRUE(launched.Presenter().IsTopRootElement(second));
    EXPECT_EQ(MessageQueue::Shown(), second);
    EXPECT_EQ(MessageQueue::Waiting(), 0);
    EXPECT_TRUE(PumpShellUntil([&] { return second.isNull(); }, 30000));
    EXPECT_TRUE(launched.Home()->IsActivated());
}

TEST(ShowMessageTest, AWaitingMessageClosedByTheProgramNeverShows)
{
    const LaunchedApp launched;
    QPointer<MessagePopup> first = ShowMessage::ShowPopup("first message");
    QPointer<MessagePopup> second = ShowMessage::ShowPopup("second message");
    QPointer<MessagePopup> third = ShowMessage::ShowPopup("third message");
    ASSERT_TRUE(first && second && third);
    second->Close();
    first->Close();
    ASSERT_TRUE(PumpShellUntil([&] { return first.isNull() && second.isNull(); }));
    EXPECT_EQ(MessageQueue::Shown(), third);
    third->Close();
    EXPECT_TRUE(PumpShellUntil([&] { return third.isNull(); }));
    EXPECT_EQ(launched.Presenter().LayerCount(), 1);
}

TEST(ShowMessageTest, AClickBesideAMessageReachesTheWidgetUnderItAndAModalPopupStillTakesIt)
{
    const LaunchedApp launched;
    QWidget* const window = launched.app->Window();
    window->resize(800, 600);
    PumpShell();
    auto* const button = new QPushButton(QStringLiteral("pick"), launched.Home());
    button->setGeometry(20, 500, 120, 40);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    const QPoint onButton = button->mapTo(window, button->rect().center());

    QPointer<MessagePopup> message = ShowMessage::ShowErrorMessage();
    ASSERT_TRUE(message);
    PumpShell();
    ASSERT_TRUE(launched.Presenter().IsTopRootElement(message));
    // Two picks while the error shows: both reach the button.
    ClickWindowAt(window, onButton);
    ClickWindowAt(window, onButton);
    EXPECT_EQ(clicks, 2);
    // The first press beside the box ended the message.
    EXPECT_TRUE(PumpShellUntil([&] { return message.isNull(); }));

    // A click on the box itself is the user's: it closes the message and
    // presses nothing under it.
    message = ShowMessage::ShowPopup(QStringLiteral("a message over the middle"));
    PumpShell();
    const QRect box = message->Content()->geometry().translated(message->mapTo(window, QPoint()));
    auto* const underBox = new QPushButton(QStringLiteral("under"), launched.Home());
    underBox->setGeometry(QRect(launched.Home()->mapFrom(window, box.center()) - QPoint(10, 10), QSize(20, 20)));
    underBox->show();
    message->raise();
    int hidden = 0;
    QObject::connect(underBox, &QPushButton::clicked, [&hidden] { ++hidden; });
    ClickWindowAt(window, box.center());
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(PumpShellUntil([&] { return message.isNull(); }));

    // A question is not a notice: it keeps the click.
    auto* const question = new PopupControlAppModel;
    question->ShowOnRoot();
    PumpShell();
    ClickWindowAt(window, onButton);
    EXPECT_EQ(clicks, 2);
    PumpShell(Testing::PopupCloseMs);
}

TEST(ShowMessageTest, AMessageStaysReadableOverAPopupThatOpensWhileItShows)
{
    // A refused session shows its message and then opens the sign-in: the
    // message must not end unseen under it.
    const LaunchedApp launched;
    QWidget* const window = launched.app->Window();
    window->resize(800, 600);
    PumpShell();
    QPointer<MessagePopup> message = ShowMessage::ShowPopup(QStringLiteral("the session ended"));
    ASSERT_TRUE(message);
    PumpShell();
    QPointer<PopupControlAppModel> later = new PopupControlAppModel;
    later->ShowOnRoot();
    PumpShell();
    const QPoint onBox = message->Content()->geometry().center() + message->mapTo(window, QPoint());
    QWidget* const drawnThere = window->childAt(onBox);
    ASSERT_NE(drawnThere, nullptr);
    EXPECT_TRUE(drawnThere == message || message->isAncestorOf(drawnThere))
        << "under the message's box lies " << drawnThere->metaObject()->className();
    // The popup is still the top layer: the back key and the next message
    // go by it, not by the notice drawn above it.
    EXPECT_TRUE(launched.Presenter().IsTopRootElement(later));
    // Beside the box the popup is reached as before.
    QWidget* const beside = window->childAt(QPoint(5, window->height() - 5));
    EXPECT_TRUE(beside == later || later->isAncestorOf(beside));
    later->Close();
    PumpShell(Testing::PopupCloseMs);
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
