/*
 * Tests how popups close, whether by back requests, keys, taps, buttons or Close itself, and what
 * this does to the page and the pointer under them. ShowPopup puts a popup on the screen and
 * records its Closed answer in a ShownPopup. Closing takes time, so tests pump the shell for
 * PopupCloseMs before they check the answer and wait separately until the popup is deleted. The
 * last test reaches the exit question through a back request that has nowhere else to go.
 */
#include "shell/tests/window/ShellTestApp.h"

#include "core/tests/support/QtWarnings.h"
#include "platform/ui/ScreenNames.h"
#include "shell/popups/ExitAppPopup.h"
#include "shell/popups/PopupControlAppModel.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

void Key(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // Delivered straight to the target within this call, so the test does not depend on keyboard
    // focus.
    QApplication::sendEvent(target, &press);
}

void Press(QWidget* target, QPoint at)
{
    // No release follows, so a popup that closes on a tap has to react to the press alone.
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// The second press of a double click, as Qt hands it to the widget under
// the pointer.
void DoublePress(QWidget* target, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

struct ShownPopup {
    // Turns null when the popup is deleted, which is how the tests notice the end of a close.
    QPointer<PopupControlAppModel> popup;
    // Empty until Closed arrives, then true for a confirmed close and false for a dismissed one.
    std::optional<bool> closedWithOk;
};

// The Closed handler writes into shown by reference and is connected without a context object, so
// shown must live at least until the popup has closed.
void ShowPopup(ShownPopup& shown)
{
    auto* popup = new PopupControlAppModel;
    popup->Content()->setMinimumSize(200, 100);
    QObject::connect(popup, &PopupControlAppModel::Closed, [&shown](bool ok) { shown.closedWithOk = ok; });
    popup->ShowOnRoot();
    shown.popup = popup;
    PumpShell();
}

TEST(PopupTest, BackEscapeEnterAndTapsOutsideCloseThePopupOnTop)
{
    const LaunchedApp launched;
    QWidget* window = launched.app->Window();
    struct Case {
        const char* name;
        std::function<void(PopupControlAppModel*)> act;
        // The expected answer; empty means the popup must stay open.
        std::optional<bool> closedWithOk;
    } const cases[] = {
        {"back request",
         [](PopupControlAppModel*) {
             BackKeyPressedEventArgs e;
             AppModel::CurrentModel().SendGoBackKey(nullptr, e);
             EXPECT_TRUE(e.Handled);
         },
         false},
        {"Escape in the window", [window](PopupControlAppModel*) { Key(window, Qt::Key_Escape); }, false},
        {"Enter", [window](PopupControlAppModel*) { Key(window, Qt::Key_Return); }, true},
        {"tap outside the content", [](PopupControlAppModel* p) { Press(p, QPoint(2, 2)); }, false},
        {"tap on the content", [](PopupControlAppModel* p) { Press(p->Content(), QPoint(5, 5)); }, std::nullopt},
        // The end of the double click on a button that opened the popup.
        {"second press of a double click outside the content",
         [](PopupControlAppModel* p) { DoublePress(p, QPoint(2, 2)); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownPopup shown;
        ShowPopup(shown);
        ASSERT_TRUE(launched.Presenter().IsTopRootElement(shown.popup));
        // The page under an open popup is inactive, and it has to be active again once the popup
        // is gone.
        EXPECT_FALSE(launched.Home()->IsActivated());
        c.act(shown.popup);
        PumpShell(Testing::PopupCloseMs);
        EXPECT_EQ(shown.closedWithOk, c.closedWithOk);
        // Asks whether there is an answer, not whether it is yes: a dismissal with false takes
        // this branch too.
        if (c.closedWithOk) {
            EXPECT_TRUE(PumpShellUntil([&shown] { return shown.popup.isNull(); }));
            // Back went to the popup, not to the page under it.
            EXPECT_TRUE(launched.Home()->IsActivated());
            // One layer left shows that the popup was taken off the presenter and not merely
            // hidden.
            EXPECT_EQ(launched.Presenter().LayerCount(), 1);
        } else {
            ASSERT_FALSE(shown.popup.isNull());
            // The application is shared by all cases, so a popup that stayed open is closed here
            // before the next one is shown.
            shown.popup->Close();
            PumpShell(Testing::PopupCloseMs);
        }
    }
}

TEST(PopupTest, OnlyThePopupOnTopAnswersAndACancelledCloseKeepsIt)
{
    const LaunchedApp launched;
    ShownPopup lower;
    ShownPopup upper;
    ShowPopup(lower);
    ShowPopup(upper);
    // OnClose comes before Closed and can veto it: with Cancel set the popup stays and no answer
    // is recorded.
    QObject::connect(upper.popup, &PopupControlAppModel::OnClose, [](OnCloseEventArgs& e) { e.Cancel = true; });
    BackKeyPressedEventArgs e;
    AppModel::CurrentModel().SendGoBackKey(nullptr, e);
    PumpShell(Testing::PopupCloseMs);
    // A cancelled close still counts as handled, so the request does not fall through to the lower
    // popup.
    EXPECT_TRUE(e.Handled);
    // An optional tested this way only says whether it holds a value, so this expects no answer at
    // all. The later comparison with false expects an actual no.
    EXPECT_FALSE(upper.closedWithOk);
    EXPECT_FALSE(lower.closedWithOk);
    EXPECT_TRUE(launched.Presenter().IsTopRootElement(upper.popup));

    // The two nulls match any receiver and slot, which removes the lambda without needing its
    // connection handle.
    QObject::disconnect(upper.popup, &PopupControlAppModel::OnClose, nullptr, nullptr);
    AppModel::CurrentModel().SendGoBackKey(nullptr, e);
    PumpShell(Testing::PopupCloseMs);
    EXPECT_EQ(upper.closedWithOk, false);
    EXPECT_FALSE(lower.closedWithOk);
    EXPECT_TRUE(launched.Presenter().IsTopRootElement(lower.popup));
    lower.popup->Close();
    PumpShell(Testing::PopupCloseMs);
}

TEST(PopupTest, CloseSlidesTowardsTheAlignedSideAndACancelledPopupStillTakesTaps)
{
    const LaunchedApp launched;
    struct Case {
        Qt::Alignment alignment;
        int direction;
    } const cases[] = {{Qt::AlignLeft, -1}, {Qt::AlignCenter, 1}, {Qt::AlignRight, 1}};
    for (const Case& c : cases) {
        QPointer<PopupControlAppModel> popup = new PopupControlAppModel;
        popup->Content()->setMinimumSize(100, 100);
        popup->ShowOnRoot(c.alignment);
        PumpShell();
        const int before = popup->Content()->x();
        // The handler captures this by reference, so clearing it later lets the second close
        // through the same connection.
        bool cancel = true;
        int closes = 0;
        QObject::connect(popup, &PopupControlAppModel::OnClose, [&](OnCloseEventArgs& e) {
            ++closes;
            e.Cancel = cancel;
        });
        popup->Close();
        // OnClose is raised later, while the shell is pumped, and not from within Close.
        EXPECT_EQ(closes, 0);
        PumpShell(Testing::PopupCloseMs);
        ASSERT_EQ(closes, 1);
        ASSERT_FALSE(popup.isNull());
        // The factor folds both directions into one check: for left alignment the content moves by
        // -320, and -320 * -1 = 320.
        EXPECT_EQ((popup->Content()->x() - before) * c.direction, 320);
        EXPECT_EQ(QApplication::widgetAt(popup->mapToGlobal(QPoint(popup->width() / 2, 1))), popup.data())
            << "a cancelled close takes the pointer again";
        cancel = false;
        // This point lies outside the content, so the press asks for a close again, this time
        // without a veto.
        Press(popup, QPoint(popup->width() / 2, 1));
        PumpShell(Testing::PopupCloseMs);
        EXPECT_EQ(closes, 2);
        EXPECT_TRUE(PumpShellUntil([&popup] { return popup.isNull(); }));
    }
}

// While it fades a closing popup lets the pointer through: a click given
// as it goes reaches the page under it.
TEST(PopupTest, AClosingPopupLetsThePointerThroughToThePage)
{
    const LaunchedApp launched;
    ShownPopup shown;
    ShowPopup(shown);
    const QPoint corner = shown.popup->mapToGlobal(QPoint(2, 2));
    ASSERT_EQ(QApplication::widgetAt(corner), shown.popup.data()) << "an open popup takes the pointer";
    shown.popup->Close();
    ASSERT_FALSE(shown.popup.isNull());
    QWidget* const under = QApplication::widgetAt(corner);
    // No events were pumped since Close, so the popup still exists. The widget found must be
    // neither the popup nor one of its children.
    EXPECT_TRUE(under && under != shown.popup && !shown.popup->isAncestorOf(under));
    EXPECT_TRUE(PumpShellUntil([&shown] { return shown.popup.isNull(); }));
}

// The fade of a closing popup holds what it shows, and a part of that with
// an effect of its own (a list's failure bar, opaque) is drawn inside it: Qt
// warns when that part is drawn while the fade holds a painter on the window.
TEST(PopupTest, AClosingPopupFadesAPartWithItsOwnEffectWithoutWarnings)
{
    const LaunchedApp launched;
    ShownPopup shown;
    ShowPopup(shown);
    auto* bar = new QWidget(shown.popup->Content());
    bar->setGeometry(0, 0, 100, 20);
    auto* opaque = new QGraphicsOpacityEffect(bar);
    opaque->setOpacity(1);
    bar->setGraphicsEffect(opaque);
    bar->show();
    PumpShell();
    // Created after the popup is fully shown, so the checks below are about closing it.
    const Testing::QtWarnings warnings;
    // Joined into one string so that a failed comparison prints the warnings themselves.
    const auto warned = [] { return Testing::QtWarnings::Collected().join(u'\n').toStdString(); };
    shown.popup->Close();
    // The first drawing of the fade, before its animation has moved it.
    shown.popup->window()->repaint();
    EXPECT_EQ(warned(), "");
    EXPECT_TRUE(PumpShellUntil([&shown] { return shown.popup.isNull(); }));
    // Covers the rest of the fade, up to the popup's deletion.
    EXPECT_EQ(warned(), "");
}

TEST(PopupTest, BackWithNowhereToGoAsksBeforeLeaving)
{
    const LaunchedApp launched;
    Platform::ScreenNames::Set([](const QString& type) {
        return type == QLatin1String("ExitAppPopup") ? QStringLiteral("The exit question") : QString();
    });
    // The screen names are static, and a failed ASSERT returns early, so a guard resets them on
    // every way out.
    const auto unnamed = qScopeGuard([] { Platform::ScreenNames::Set({}); });
    int exitRequests = 0;
    QObject::connect(&AppModel::CurrentModel(), &AppModel::ExitRequested, [&exitRequests] { ++exitRequests; });
    // Looks at the top element anew on each call and gives null for anything but the exit
    // question, so it serves to check both that the question is open and that it has gone.
    const auto askedPopup = [&launched] {
        return qobject_cast<ExitAppPopup*>(launched.Presenter().TopElement());
    };

    // Back on the question closes it with no; the run goes on.
    ASSERT_TRUE(Testing::SendBack());
    ASSERT_NE(askedPopup(), nullptr);
    // A screen reader says what the program calls the popup; its type's
    // name, which tells a walk which popup is open, is not what it says.
    EXPECT_EQ(askedPopup()->accessibleName(), QStringLiteral("The exit question"));
    EXPECT_EQ(askedPopup()->accessibleDescription(), QStringLiteral("ExitAppPopup"));
    // The flag is static and outlives the popup, so the test checks that it is set on opening and
    // cleared again on closing.
    EXPECT_TRUE(ExitAppPopup::IsExitAppPopupOpened);
    EXPECT_TRUE(Testing::SendBack());
    EXPECT_TRUE(PumpShellUntil([&] { return askedPopup() == nullptr; }));
    EXPECT_FALSE(ExitAppPopup::IsExitAppPopupOpened);
    EXPECT_EQ(exitRequests, 0);

    ASSERT_TRUE(Testing::SendBack());
    ASSERT_NE(askedPopup(), nullptr);
    // The cancel button means the same as back on the question: the popup closes and no exit is
    // requested.
    askedPopup()->btnCancel->click();
    PumpShell(Testing::PopupCloseMs);
    EXPECT_EQ(askedPopup(), nullptr);
    EXPECT_EQ(exitRequests, 0);

    ASSERT_TRUE(Testing::SendBack());
    ASSERT_NE(askedPopup(), nullptr);
    askedPopup()->btnConfirm->click();
    PumpShell(Testing::PopupCloseMs);
    // Exactly one request in total: confirming raises it, and the two refusals before added none.
    EXPECT_EQ(exitRequests, 1);
}

} // namespace
} // namespace Quorbel
