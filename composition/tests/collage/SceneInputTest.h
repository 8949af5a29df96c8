/*
 * Puts a canvas on screen and turns points in scene units into mouse and wheel events on its
 * viewport, so a test drives the items the way a user would. Each gesture maps its points through
 * At when it is sent, and Tap and Drag are built from Press, Move and Release.
 */
#pragma once

#include "platform/ui/ToolCanvas.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace Quorbel::Editor::Collage::Testing {

// A shown canvas at one view pixel per scene unit, and mouse input at
// scene points as the user gives it.
class SceneInputTest : public testing::Test {
protected:
    // Waits for exposure, as the mapping and the events need a viewport that is laid out.
    void SetUp() override
    {
        view.resize(600, 600);
        view.Scene()->setSceneRect(0, 0, 560, 560);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QPoint At(QPointF scene) const { return view.mapFromScene(scene); }
    void Press(QPointF scene) { QTest::mousePress(view.viewport(), Qt::LeftButton, {}, At(scene)); }
    void Move(QPointF scene)
    {
        // The held left button goes in the buttons argument; without it the move would be a hover.
        QMouseEvent move(QEvent::MouseMove, At(scene), view.viewport()->mapToGlobal(At(scene)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }
    void Release(QPointF scene) { QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, At(scene)); }
    void Tap(QPointF scene)
    {
        Press(scene);
        Release(scene);
    }
    // A drag in steps of at most 10 units.
    void Drag(QPointF from, QPointF to)
    {
        Press(from);
        // A drag of 150 takes 15 moves; one of no length still sends one.
        const int steps = std::max(1, int(QLineF(from, to).length() / 10));
        for (int i = 1; i <= steps; ++i)
            Move(from + (to - from) * i / steps);
        Release(to);
    }
    void Wheel(QPointF scene, int delta, Qt::KeyboardModifiers modifiers)
    {
        const QPoint p = At(scene);
        QWheelEvent wheel(p, view.viewport()->mapToGlobal(p), {}, {0, delta}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
    }
    static QPointF Centre(const QGraphicsItem& item) { return item.mapToScene(item.boundingRect().center()); }

    // Declared before view, so it is built first and destroyed last.
    Quorbel::Testing::LaunchedApp app;
    Platform::ToolCanvas view;
};

} // namespace Quorbel::Editor::Collage::Testing
