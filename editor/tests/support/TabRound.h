#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

namespace Quorbel::Testing {

// Gives the window the keyboard, as a user's click on it does, once what the
// page still had to do has run: on the tests' screen a window a page makes
// and moves on its way (a picture surface's) leaves none active.
inline bool Activate(QWidget& window)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window, 1000))
            continue;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (window.isActiveWindow())
            return true;
    }
    return false;
}

// The widgets Tab gives the focus to, pressed on the window as the window
// system delivers it, from wherever the focus is: until the focus comes back
// to the first one, stays where it was, or `most` presses.
inline std::vector<QWidget*> TabRound(QWidget& window, int most = 100)
{
    std::vector<QWidget*> reached;
    for (int press = 0; press < most; ++press) {
        QWidget* const from = QApplication::focusWidget();
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QWidget* const now = QApplication::focusWidget();
        if (!now || now == from || (!reached.empty() && now == reached.front()))
            break;
        reached.push_back(now);
    }
    return reached;
}

// What a user would call a control in a failure's message.
inline QString ControlName(const QWidget& control)
{
    if (!control.accessibleName().isEmpty())
        return control.accessibleName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control); button && !button->text().isEmpty())
        return button->text();
    return QString::fromLatin1(control.metaObject()->className()) + QLatin1Char(' ') + control.objectName();
}

// The controls the pointer presses on `page` (its shown, enabled buttons and
// lists) that none of `reached` is. One Tab stop stands for the others of its
// kind beside it, as the arrow keys go among them: a list for the buttons its
// items hold, a button of an exclusive group (or a row of radio buttons) for
// the rest of the group.
inline std::vector<std::string> Unreached(const QWidget& page, const std::vector<QWidget*>& reached)
{
    const auto wasReached = [&](const QWidget* w) {
        return std::find(reached.begin(), reached.end(), w) != reached.end();
    };
    // The stop that stands for a control.
    const auto stops = [](QWidget* control) {
        for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
            if (auto* list = qobject_cast<QAbstractItemView*>(up))
                return std::vector<QWidget*>{list};
        std::vector<QWidget*> group{control};
        if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->isCheckable()) {
            if (button->group() && button->group()->exclusive()) {
                for (QAbstractButton* other : button->group()->buttons())
                    group.push_back(other);
            } else if (button->autoExclusive() && button->parentWidget()) {
                for (auto* other : button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
                    if (other->autoExclusive())
                        group.push_back(other);
            }
        }
        return group;
    };
    std::vector<std::string> left;
    for (QWidget* control : page.findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QAbstractItemView*>(control))
            continue;
        if (!control->isVisibleTo(page.window()) || !control->isEnabled())
            continue;
        const std::vector<QWidget*> group = stops(control);
        if (std::none_of(group.begin(), group.end(), wasReached))
            left.push_back(ControlName(*control).toStdString());
    }
    return left;
}

} // namespace Quorbel::Testing
