/*
 * Binds key sequences to a push button and counts the clicks they cause while the button is
 * enabled, disabled and hidden. The window must be shown and active before keys are sent, as Qt
 * matches shortcuts only for the active window.
 */
#include "shell/widgets/ButtonShortcut.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(ButtonShortcutTest, TheKeysClickTheButtonOnlyWhileItIsShownAndEnabled)
{
    QWidget window;
    auto* const rows = new QVBoxLayout(&window);
    auto* const undo = new QPushButton(QStringLiteral("Undo"));
    rows->addWidget(undo);
    ButtonShortcut::Bind(*undo, {QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Bound again (a page's builder, then the page's own pass): still one
    // shortcut per key, or Qt would find the key ambiguous and run neither.
    ButtonShortcut::Bind(*undo, {QKeySequence::Undo});
    int clicks = 0;
    QObject::connect(undo, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWindow* const handle = window.windowHandle();

    QTest::keyClick(handle, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Y was given only in the first Bind, so the second call adds to the bound keys and does
    // not replace them.
    QTest::keyClick(handle, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(handle, Qt::Key_Z);
    EXPECT_EQ(clicks, 2) << "a plain Z is no shortcut";
    undo->setEnabled(false);
    QTest::keyClick(handle, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(clicks, 2);
    auto* const done = new QPushButton(QStringLiteral("Done"));
    rows->addWidget(done);
    // A widget laid into a window already on screen would otherwise become visible only once the
    // event loop runs, too late for the key below.
    done->show();
    ButtonShortcut::Bind(*done, {QKeySequence(Qt::Key_Return)});
    int dones = 0;
    QObject::connect(done, &QPushButton::clicked, [&] { ++dones; });
    QTest::keyClick(handle, Qt::Key_Return);
    EXPECT_EQ(dones, 1) << "a key without a modifier";

    // Enabled again first, so that being hidden is the only thing left to stop the key.
    undo->setEnabled(true);
    undo->hide();
    QTest::keyClick(handle, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace Quorbel
