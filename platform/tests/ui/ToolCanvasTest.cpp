// The keyboard around a tool page's canvas: Tab passes it by, and leaves it
// where a page gave it the focus, while the canvas's items keep their keys.
#include "platform/ui/ToolCanvas.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Quorbel::Platform {
namespace {

// An item of the scene that reads keys, as a page's overlay might.
class KeyItem final : public QGraphicsRectItem {
public:
    KeyItem() : QGraphicsRectItem(0, 0, 20, 20) { setFlag(ItemIsFocusable); }
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

// A page's row: a button, the canvas with two picture surfaces on it (each an
// embedded widget, as the pages lay them), a button.
struct Row {
    Row()
    {
        auto* layout = new QHBoxLayout(window.get());
        before = new QPushButton(QStringLiteral("Before"));
        canvas = new ToolCanvas;
        after = new QPushButton(QStringLiteral("After"));
        layout->addWidget(before);
        layout->addWidget(canvas, 1);
        layout->addWidget(after);
        canvas->AddElement(new QWidget, {0, 0});
        canvas->AddElement(new QWidget, {40, 0});
        window->resize(400, 200);
        window->show();
        window->activateWindow();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPushButton* before;
    ToolCanvas* canvas;
    QPushButton* after;
};

TEST(ToolCanvasKeys, TabPassesTheCanvasByAndLeavesItWhereAPageGaveItTheFocus)
{
    Row row;
    ASSERT_TRUE(QTest::qWaitForWindowActive(row.window.get()));
    row.before->setFocus(Qt::TabFocusReason);
    row.Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), row.after) << "the canvas is no stop of the chain";
    QTest::mouseClick(row.canvas->viewport(), Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(QApplication::focusWidget(), row.after) << "a click on the picture leaves the keyboard where it was";

    // A page that reads keys on its canvas gives it the focus: Tab and
    // Shift+Tab still go on to the controls beside it (the scene would give
    // the surfaces' proxies the focus and keep it among them) ...
    row.canvas->setFocusPolicy(Qt::StrongFocus);
    row.canvas->setFocus(Qt::OtherFocusReason);
    row.Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), row.after);
    row.canvas->setFocus(Qt::OtherFocusReason);
    row.Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), row.before);

    // ... while the canvas's own items have every other key.
    auto* item = new KeyItem;
    row.canvas->Scene()->addItem(item);
    row.canvas->setFocus(Qt::OtherFocusReason);
    row.canvas->Scene()->setFocusItem(item);
    row.Key(Qt::Key_Right);
    row.Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), row.after);
    EXPECT_EQ(item->keys, std::vector<int>{Qt::Key_Right}) << "Tab is no key of the scene's";
}

} // namespace
} // namespace Quorbel::Platform
