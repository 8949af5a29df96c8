/*
 * Checks that a window's place, size and maximized state survive from one window to the next
 * through the record kept under WindowPlacement::SettingKey. A test saves one widget, or writes
 * the record itself, then restores a fresh widget and compares the two; Restore comes before show,
 * as it would at a program's start. The record is shared state: the first test must find none, and
 * each later write replaces the one before. OnAScreen is checked apart from the record, with plain
 * rectangles.
 */
#include "shell/window/WindowPlacement.h"

#include "foundation/settings/LocalStorageManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// The size expected whenever no usable record exists. Width and height are bounded separately, so
// a screen that is only too narrow cuts the width and leaves the preferred height.
QSize FirstRunSize()
{
    return WindowPlacement::PreferredSize.boundedTo(QGuiApplication::primaryScreen()->availableSize());
}

TEST(WindowPlacementTest, TheFirstRunFitsTheScreenAndLaterRunsComeBackWhereTheyWere)
{
    {
        QWidget first;
        WindowPlacement::Restore(first);
        EXPECT_EQ(first.size(), FirstRunSize());
        EXPECT_LE(first.width(), QGuiApplication::primaryScreen()->availableSize().width());
        first.setGeometry(40, 30, 500, 400);
        first.show();
        // The window must really be on screen before Save. Ending the block then destroys it, so
        // the next widget can learn the geometry only from the record.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        WindowPlacement::Save(first);
    }
    {
        QWidget second;
        WindowPlacement::Restore(second);
        second.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
        EXPECT_EQ(second.geometry(), QRect(40, 30, 500, 400));
        EXPECT_FALSE(second.isMaximized());
        second.showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return second.isMaximized(); }));
        WindowPlacement::Save(second);
    }
    // Never shown: the maximized state has to be set by Restore itself, ahead of show.
    QWidget third;
    WindowPlacement::Restore(third);
    EXPECT_TRUE(third.windowState() & Qt::WindowMaximized) << "the maximized state is kept";
}

// Without a window manager's title bar, a window stands right at the
// screen's top; it comes back there, not a title bar's height lower.
TEST(WindowPlacementTest, AWindowComesBackWhereItsFrameStood)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QPoint at;
    };
    // The middle case stands only 10 pixels below the top, so even a small shift by the height of
    // a title bar shows up as a difference.
    for (const Case& c : {Case{"at the screen's corner", free.topLeft()},
                          Case{"just under the screen's top", free.topLeft() + QPoint(100, 10)},
                          Case{"lower down", free.topLeft() + QPoint(40, 120)}}) {
        SCOPED_TRACE(c.name);
        QRect closed;
        {
            QWidget first;
            first.resize(500, 300);
            first.move(c.at);
            first.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
            // Taken while the window is still shown and with its frame, since move() places the
            // frame's corner; comparing geometry() alone would leave the frame out.
            closed = first.frameGeometry();
            WindowPlacement::Save(first);
        }
        QWidget next;
        WindowPlacement::Restore(next);
        next.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
        EXPECT_EQ(next.frameGeometry(), closed);
    }
}

TEST(WindowPlacementTest, AWindowThatLiesOnNoScreenOrOverflowsItsScreenIsBroughtOntoIt)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QRect saved;
        QRect placed;
    };
    // QRect::right() is left + width - 1, hence the + 1 to reach the edge. On a free area of 1920
    // x 1080 at 0,0 the first case is saved at 5919,5079 and lands at 1920 - 300 = 1620 and 1080 -
    // 200 = 880. The second moves down only and keeps its left edge; the third shrinks to the free
    // area.
    for (const Case& c : {
             Case{"on no screen", QRect(free.right() + 4000, free.bottom() + 4000, 300, 200),
                  QRect(free.right() + 1 - 300, free.bottom() + 1 - 200, 300, 200)},
             Case{"above the screen's top", QRect(free.left() + 50, free.top() - 60, 300, 200),
                  QRect(free.left() + 50, free.top(), 300, 200)},
             Case{"larger than the screen", QRect(free.topLeft(), free.size() + QSize(400, 300)), free},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowPlacement::OnAScreen(c.saved), c.placed);
    }
}

TEST(WindowPlacementTest, AFullScreenWindowKeepsTheRecordOfBeforeAndADamagedRecordIsNone)
{
    {
        QWidget window;
        window.setGeometry(10, 20, 600, 420);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        WindowPlacement::Save(window);
        window.showFullScreen();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isFullScreen(); }));
        // This second Save must leave the record of 600 x 420 alone; otherwise the next window
        // would start with the size of the whole screen.
        WindowPlacement::Save(window);
    }
    {
        QWidget next;
        WindowPlacement::Restore(next);
        EXPECT_FALSE(next.windowState() & Qt::WindowFullScreen);
        EXPECT_EQ(next.size(), QSize(600, 420));
    }
    // In turn: no numbers, empty text, too few fields, a width of 0, a last field of 2, and one
    // field too many. Each must be refused as a whole, though some of them hold a usable size.
    const QString damaged[] = {QStringLiteral("not a geometry"), QString(),         QStringLiteral("10 20 600"),
                               QStringLiteral("10 20 0 420 0"),  QStringLiteral("10 20 600 420 2"),
                               QStringLiteral("10 20 600 420 0 7")};
    for (const QString& record : damaged) {
        LocalStorageManager::SetValue(WindowPlacement::SettingKey, record);
        QWidget window;
        WindowPlacement::Restore(window);
        EXPECT_EQ(window.size(), FirstRunSize()) << record.toStdString();
    }
    // The record of earlier versions, Qt's own geometry, still places the window.
    {
        QWidget earlier;
        earlier.setGeometry(10, 20, 640, 450);
        LocalStorageManager::SetValue(WindowPlacement::SettingKey, QString::fromLatin1(earlier.saveGeometry().toBase64()));
        QWidget window;
        WindowPlacement::Restore(window);
        EXPECT_EQ(window.size(), QSize(640, 450));
    }
    // A value of another type than text must also lead to the first-run size.
    LocalStorageManager::SetValue(WindowPlacement::SettingKey, true);
    QWidget mistyped;
    WindowPlacement::Restore(mistyped);
    EXPECT_EQ(mistyped.size(), FirstRunSize());
}

} // namespace
} // namespace Quorbel
