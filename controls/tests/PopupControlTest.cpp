#include "controls/popups/ConfirmActionPopup.h"
#include "controls/popups/PopupControl.h"
#include "core/async/FireAndForget.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/tests/ui/ScreenReaderReach.h"
#include "platform/ui/CoveredAccessibility.h"
#include "shell/popups/PopupFrame.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/ShowMessage.h"
#include "shell/window/AppModel.h"
#include "shell/tests/window/ShellTestApp.h"
#include "shell/window/RootGridPresenter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::OfferedToScreenReader;
using Testing::PumpShell;
using Testing::PumpShellUntil;

void Key(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

void Press(QWidget* target, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

struct Answered {
    QCoro::Task<bool> task;
    QPointer<ConfirmActionPopup> popup;
};

// Shows the question and finds the popup it put on top.
Answered Ask(const LaunchedApp& launched, QString cancel = QStringLiteral("No"))
{
    Answered asked{ConfirmActionPopup::Show(QStringLiteral("Discard the changes?"), QStringLiteral("Discard"),
                                            std::move(cancel)),
                   nullptr};
    asked.popup = qobject_cast<ConfirmActionPopup*>(launched.Presenter().TopElement());
    PumpShell();
    return asked;
}

TEST(ConfirmActionPopupTest, OnlyTheConfirmButtonAnswersTrue)
{
    const LaunchedApp launched;
    struct Case {
        const char* name;
        std::function<void(ConfirmActionPopup*)> act;
        bool answer;
    } const cases[] = {
        {"confirm", [](ConfirmActionPopup* p) { p->btnConfirm->click(); }, true},
        {"cancel", [](ConfirmActionPopup* p) { p->btnCancel->click(); }, false},
        {"back", [](ConfirmActionPopup*) { EXPECT_TRUE(Testing::SendBack()); }, false},
        {"Escape", [&](ConfirmActionPopup*) { Key(launched.app->Window(), Qt::Key_Escape); }, false},
        {"Enter", [&](ConfirmActionPopup*) { Key(launched.app->Window(), Qt::Key_Return); }, false},
        {"tap outside", [](ConfirmActionPopup* p) { Press(p, QPoint(2, 2)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answered asked = Ask(launched);
        ASSERT_TRUE(asked.popup);
        c.act(asked.popup);
        const auto outcome = Testing::Settle(asked.task);
        ASSERT_TRUE(outcome.IsCompletedSuccessfully());
        EXPECT_EQ(outcome.Value(), c.answer);
        // The popup leaves the grid once its fade has run.
        EXPECT_TRUE(PumpShellUntil([&] { return asked.popup.isNull(); }));
        EXPECT_EQ(launched.Presenter().LayerCount(), 1);
    }

    // A popup that goes with its window, deleted and never closed, still
    // answers its caller.
    Answered gone = Ask(launched);
    ASSERT_TRUE(gone.popup);
    delete gone.popup;
    const auto outcome = Testing::Settle(gone.task);
    ASSERT_TRUE(outcome.IsCompletedSuccessfully());
    EXPECT_FALSE(outcome.Value());
}

TEST(ConfirmActionPopupTest, CaptionsDecideWhatIsShown)
{
    const LaunchedApp launched;
    Answered defaultCancel = Ask(launched, QStringLiteral("Cancel"));
    ASSERT_TRUE(defaultCancel.popup);
    // The default caption comes in the active language (English here).
    EXPECT_EQ(defaultCancel.popup->btnCancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(defaultCancel.popup->gMessage->isHidden());
    EXPECT_FALSE(defaultCancel.popup->btnCancel->isHidden());
    defaultCancel.popup->btnConfirm->click();
    Testing::Settle(defaultCancel.task);

    Answered noCancel = Ask(launched, QString());
    ASSERT_TRUE(noCancel.popup);
    EXPECT_TRUE(noCancel.popup->btnCancel->isHidden());
    noCancel.popup->Close();
    EXPECT_FALSE(Testing::Settle(noCancel.task).Value());

    auto withMessage = ConfirmActionPopup::Show(QString(), QStringLiteral("It cannot be undone."),
                                                QStringLiteral("Delete"), QStringLiteral("Cancel"));
    auto* popup = qobject_cast<ConfirmActionPopup*>(launched.Presenter().TopElement());
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->gTitle->isHidden());
    EXPECT_FALSE(popup->gMessage->isHidden());
    // The four-text form keeps the caption as given.
    EXPECT_EQ(popup->CancelText, QStringLiteral("Cancel"));
    popup->btnCancel->click();
    EXPECT_FALSE(Testing::Settle(withMessage).Value());
}

// A plain popup with a text field, counting its close events.
struct Probe {
    QPointer<PopupControl> popup;
    QLineEdit* field = nullptr;
    int closes = 0;
    bool cancel = false;
};

void Show(Probe& probe, bool withoutAnimation = false, bool fullScreen = false)
{
    auto* popup = new PopupControl;
    auto* layout = new QVBoxLayout(popup->Content());
    probe.field = new QLineEdit;
    layout->addWidget(probe.field);
    layout->addWidget(new QLabel(QStringLiteral("content")));
    popup->Content()->setMinimumSize(200, 100);
    popup->closeWithoutAnimation = withoutAnimation;
    QObject::connect(popup, &PopupControl::OnClose, [&probe](OnCloseEventArgs& e) {
        ++probe.closes;
        e.Cancel = probe.cancel;
    });
    popup->ShowOnRoot(fullScreen);
    probe.popup = popup;
    PumpShell();
}

TEST(PopupControlTest, BackClosesOnlyTheUpperOfTwoStackedPopups)
{
    const LaunchedApp launched;
    Probe lower;
    Probe upper;
    Show(lower);
    Show(upper);
    EXPECT_TRUE(Testing::SendBack());
    EXPECT_TRUE(PumpShellUntil([&] { return upper.popup.isNull(); }));
    EXPECT_FALSE(lower.popup.isNull());
    EXPECT_EQ(lower.closes, 0);
    EXPECT_TRUE(Testing::SendBack());
    EXPECT_TRUE(PumpShellUntil([&] { return lower.popup.isNull(); }));
    // With no popup left the back request is the page's again.
    EXPECT_EQ(launched.Presenter().LayerCount(), 1);
}

TEST(PopupControlTest, ABackPressedAsAPopupFadesIsTheLayerUndersAndIsNotLost)
{
    const LaunchedApp launched;
    Probe lower;
    Probe upper;
    Show(lower);
    Show(upper);
    EXPECT_TRUE(Testing::SendBack());
    ASSERT_FALSE(upper.popup.isNull()); // still fading
    // The lower popup listens only once it is on top again: the second
    // request must reach it all the same.
    EXPECT_TRUE(Testing::SendBack());
    EXPECT_TRUE(PumpShellUntil([&] { return upper.popup.isNull() && lower.popup.isNull(); }));
    EXPECT_EQ(upper.closes, 1);
    EXPECT_EQ(lower.closes, 1);
    EXPECT_EQ(launched.Presenter().LayerCount(), 1);
}

TEST(PopupControlTest, ACancellingHandlerKeepsTheOverlayAndASecondCloseRaisesOnce)
{
    const LaunchedApp launched;
    for (const bool withoutAnimation : {false, true}) {
        SCOPED_TRACE(withoutAnimation ? "without animation" : "animated");
        Probe probe;
        probe.cancel = true;
        Show(probe, withoutAnimation);
        probe.popup->Close();
        if (withoutAnimation) {
            EXPECT_EQ(probe.closes, 1); // raised before Close returned
        }
        probe.popup->Close();
        PumpShell(Testing::PopupCloseMs);
        EXPECT_EQ(probe.closes, withoutAnimation ? 2 : 1);
        ASSERT_FALSE(probe.popup.isNull());
        EXPECT_TRUE(launched.Presenter().IsRootElement(probe.popup));

        probe.cancel = false;
        probe.popup->Close();
        EXPECT_TRUE(PumpShellUntil([&] { return probe.popup.isNull(); }));
    }
}

TEST(PopupControlTest, EnterInATextFieldBelongsToTheField)
{
    const LaunchedApp launched;
    Probe probe;
    Show(probe);
    probe.field->setFocus();
    ASSERT_TRUE(PumpShellUntil([&] { return QApplication::focusWidget() == probe.field; }));
    probe.field->setText(QStringLiteral("sunset"));
    Key(probe.field, Qt::Key_Return);
    PumpShell(Testing::PopupCloseMs);
    ASSERT_FALSE(probe.popup.isNull());
    EXPECT_EQ(probe.closes, 0);
    EXPECT_EQ(probe.field->text(), QStringLiteral("sunset"));

    // Enter in another window, a dialog the popup opened, is that window's.
    probe.field->clearFocus();
    auto* dialog = new QWidget(probe.popup, Qt::Dialog); // the popup's
    auto* dialogField = new QLineEdit(dialog);
    dialog->show();
    Key(dialogField, Qt::Key_Return);
    PumpShell(Testing::PopupCloseMs);
    ASSERT_FALSE(probe.popup.isNull());
    EXPECT_EQ(probe.closes, 0);
    dialog->hide();

    // Elsewhere Enter closes with Ok.
    std::optional<bool> ok;
    QObject::connect(probe.popup, &PopupControl::Closed, [&ok](bool value) { ok = value; });
    Key(launched.app->Window(), Qt::Key_Return);
    EXPECT_TRUE(PumpShellUntil([&] { return probe.popup.isNull(); }));
    EXPECT_EQ(ok, true);
}

TEST(PopupControlTest, PlacementFollowsTheArguments)
{
    const LaunchedApp launched;
    QWidget* window = launched.app->Window();
    window->resize(1000, 600);
    PumpShell();
    auto* full = new PopupControl;
    full->ShowOnRoot(true);
    PumpShell();
    EXPECT_EQ(full->PopupSize(), full->size());

    auto* sheet = new PopupControl;
    sheet->SetPopupSize({300, 200});
    sheet->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Bottom, true);
    // It rises from below by its own height.
    EXPECT_EQ(sheet->Content()->y(), sheet->height() - 200 + 200);
    PumpShell(300);
    EXPECT_EQ(sheet->Content()->geometry(), QRect((sheet->width() - 300) / 2, sheet->height() - 200, 300, 200));
    sheet->closeWithoutAnimation = true;
    sheet->Close();
    full->closeWithoutAnimation = true;
    full->Close();
    PumpShell();
}

TEST(PopupControlTest, AClosingPopupSlidesOutTowardsItsSide)
{
    const LaunchedApp launched;
    struct Case {
        const char* name;
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        QPoint offset;
    } const cases[] = {
        {"centre", HorizontalAlignment::Center, VerticalAlignment::Center, {300, 0}},
        {"left", HorizontalAlignment::Left, VerticalAlignment::Bottom, {-300, 0}},
        {"bottom", HorizontalAlignment::Center, VerticalAlignment::Bottom, {0, 200}},
        {"top", HorizontalAlignment::Right, VerticalAlignment::Top, {0, -200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<PopupControl> popup = new PopupControl;
        popup->SetPopupSize({300, 200});
        popup->ShowOnRoot(false, c.horizontal, c.vertical, false);
        PumpShell();
        const QPoint place = popup->Content()->pos();
        int closes = 0;
        QPoint whenClosed;
        QObject::connect(popup, &PopupControl::OnClose, [&](OnCloseEventArgs&) {
            ++closes;
            whenClosed = popup->Content()->pos();
        });
        popup->Close();
        EXPECT_EQ(closes, 0); // only once the fade has run
        EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(whenClosed - place, c.offset);
    }
}

// Tab from where the focus is, the given number of times; whether any press
// landed in the widget or in what it holds.
bool TabReaches(QWidget* window, const QWidget& target, int presses)
{
    bool reached = false;
    for (int press = 0; press < presses; ++press) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
        const QWidget* const focus = QApplication::focusWidget();
        reached = reached || (focus && (focus == &target || target.isAncestorOf(focus)));
    }
    return reached;
}

// What an open popup or question lies over is out of the keyboard's reach,
// dimmed in sight around a centred panel as much as hidden under one that
// fills the window: the focus leaves a field there for the popup's first
// control and Tab does not go back to it, until the layer goes and the focus
// returns to the field; a screen reader is not offered what is hidden. A
// message, which asks nothing, leaves the page in reach.
TEST(PopupControlTest, AnOpenPopupTakesThePageOutOfReachUntilItGoes)
{
    Platform::CoveredAccessibility::Install();
    const LaunchedApp launched;
    QWidget* const window = launched.app->Window();
    // The page's field is not its first control: the focus goes back to the
    // one that held it, not to wherever Tab starts.
    (new QLineEdit(launched.Home()))->show();
    auto* const pageField = new QLineEdit(launched.Home());
    pageField->show();
    struct Case {
        const char* name;
        bool covers;
        // The page dimmed around the popup's panel, not hidden under it.
        bool inSight;
        // Shows the layer; sets the control the focus should go to in it.
        std::function<QPointer<QWidget>(Probe&, QWidget*& first)> show;
    } const cases[] = {
        {"centred popup", true, true, [](Probe& p, QWidget*& first) { Show(p); first = p.field; return QPointer<QWidget>(p.popup); }},
        {"full-screen popup", true, false, [](Probe& p, QWidget*& first) { Show(p, true, true); first = p.field; return QPointer<QWidget>(p.popup); }},
        {"question", true, true,
         [](Probe&, QWidget*& first) {
             FireAndForget([]() -> QCoro::Task<void> {
                 co_await ConfirmActionPopup::Show(QStringLiteral("Discard the changes?"), QStringLiteral("Discard"),
                                                   QStringLiteral("No"));
             }());
             auto* const question =
                 qobject_cast<ConfirmActionPopup*>(AppModel::CurrentModel().RootGridPresenter()->TopElement());
             first = question->btnCancel;
             return QPointer<QWidget>(question);
         }},
        {"frame of pages", true, false,
         [](Probe& p, QWidget*& first) {
             PopupFrame* const frame = PopupFrame::CreatePopFrame();
             p.field = new QLineEdit(frame);
             p.field->show();
             // Its page comes after it took the focus: the focus is on the
             // frame, and Tab goes on into the page.
             first = frame;
             return QPointer<QWidget>(frame);
         }},
        {"message", false, true,
         [](Probe&, QWidget*&) { return QPointer<QWidget>(ShowMessage::ShowNormalMessage(QStringLiteral("Saved"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pageField->setFocus();
        ASSERT_TRUE(PumpShellUntil([&] { return QApplication::focusWidget() == pageField; }));
        ASSERT_TRUE(OfferedToScreenReader(*pageField));
        Probe probe;
        QWidget* first = nullptr;
        const QPointer<QWidget> layer = c.show(probe, first);
        ASSERT_TRUE(layer);
        PumpShell(300);
        // A reader reads what the eye sees: a page dimmed in sight, not one
        // hidden under a panel.
        EXPECT_EQ(OfferedToScreenReader(*pageField), !c.covers || c.inSight);
        EXPECT_TRUE(pageField->isVisible()) << "covered, not hidden";
        if (c.covers) {
            EXPECT_EQ(QApplication::focusWidget(), first) << "the focus goes into the layer";
            EXPECT_TRUE(OfferedToScreenReader(*first));
            if (probe.field) {
                EXPECT_TRUE(OfferedToScreenReader(*probe.field));
            }
        } else {
            EXPECT_EQ(QApplication::focusWidget(), pageField);
        }
        EXPECT_EQ(TabReaches(window, *pageField, 8), !c.covers);
        if (c.covers) {
            EXPECT_TRUE(TabReaches(window, *layer, 8)) << "Tab goes round inside the layer";
        }

        if (auto* const frame = qobject_cast<PopupFrame*>(layer.data())) {
            frame->Close();
        } else if (auto* const popup = qobject_cast<PopupControlAppModel*>(layer.data())) {
            popup->Close();
            // Going, it takes no more input: while it fades, what it holds is
            // not offered and the page is, with the focus back on its field.
            ASSERT_TRUE(layer);
            if (first) {
                EXPECT_FALSE(OfferedToScreenReader(*first));
            }
            EXPECT_TRUE(OfferedToScreenReader(*pageField));
        }
        ASSERT_TRUE(PumpShellUntil([&] { return layer.isNull(); }));
        EXPECT_TRUE(OfferedToScreenReader(*pageField));
        EXPECT_EQ(QApplication::focusWidget(), pageField) << "the focus is back where it was";
    }
}

// A question over a full-screen popup over the page: each layer keeps the
// keyboard from everything under it, and each close gives the focus back to
// the control of the layer below that held it.
TEST(PopupControlTest, StackedPopupsGiveTheFocusBackLayerByLayer)
{
    Platform::CoveredAccessibility::Install();
    const LaunchedApp launched;
    QWidget* const window = launched.app->Window();
    (new QPushButton(QStringLiteral("Like"), launched.Home()))->show();
    auto* const pageButton = new QPushButton(QStringLiteral("Follow"), launched.Home());
    pageButton->show();
    int follows = 0;
    QObject::connect(pageButton, &QPushButton::clicked, [&follows] { ++follows; });
    pageButton->setFocus();
    ASSERT_TRUE(PumpShellUntil([&] { return QApplication::focusWidget() == pageButton; }));

    Probe browser;
    Show(browser, false, true);
    PumpShell(300);
    ASSERT_EQ(QApplication::focusWidget(), browser.field);
    // The browser's own button opens the comments.
    auto* const browserComments = new QPushButton(QStringLiteral("Comments"), browser.popup->Content());
    browser.popup->Content()->layout()->addWidget(browserComments);
    browserComments->setFocus();
    ASSERT_TRUE(PumpShellUntil([&] { return QApplication::focusWidget() == browserComments; }));
    Probe comments;
    Show(comments);
    PumpShell(300);
    ASSERT_EQ(QApplication::focusWidget(), comments.field);
    for (int press = 0; press < 8; ++press) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Space);
        const QWidget* const focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == comments.field) << (focus ? focus->metaObject()->className() : "no focus");
    }
    EXPECT_EQ(follows, 0) << "a Space under the popups pressed the page's button";
    EXPECT_FALSE(OfferedToScreenReader(*pageButton)) << "hidden under the browser";

    comments.popup->Close();
    EXPECT_EQ(QApplication::focusWidget(), browserComments);
    EXPECT_TRUE(OfferedToScreenReader(*browserComments));
    EXPECT_FALSE(OfferedToScreenReader(*pageButton));
    ASSERT_TRUE(PumpShellUntil([&] { return comments.popup.isNull(); }));
    EXPECT_EQ(QApplication::focusWidget(), browserComments);

    browser.popup->Close();
    ASSERT_TRUE(PumpShellUntil([&] { return browser.popup.isNull(); }));
    EXPECT_EQ(QApplication::focusWidget(), pageButton);
    EXPECT_TRUE(OfferedToScreenReader(*pageButton));
}

TEST(PopupControlTest, NeedsTheApplicationModel)
{
    ASSERT_FALSE(AppModel::IsInitialized());
    EXPECT_THROW(PopupControl popup, std::invalid_argument);
}

} // namespace
} // namespace Quorbel
