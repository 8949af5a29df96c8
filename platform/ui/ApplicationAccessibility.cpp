#include "platform/ui/ApplicationAccessibility.h"

#include <QAccessibleObject>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace Quorbel::Platform {

namespace {

bool EmbeddedInAScene(const QObject* object)
{
    const auto* const widget = qobject_cast<const QWidget*>(object);
    return widget && widget->graphicsProxyWidget();
}

// The objects the windows offer as their roots, in the windows' order;
// popups are left out as Qt leaves them out.
QObjectList Windows()
{
    QObjectList found;
    for (QWindow* const window : QGuiApplication::topLevelWindows()) {
        if (window->type() == Qt::Popup || window->type() == Qt::Desktop)
            continue;
        QAccessibleInterface* const root = window->accessibleRoot();
        if (root && root->object() && !EmbeddedInAScene(root->object()))
            found.append(root->object());
    }
    return found;
}

class ApplicationAccessible final : public QAccessibleObject {
public:
    ApplicationAccessible() : QAccessibleObject(qApp) {}

    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override { return static_cast<int>(Windows().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QObjectList windows = Windows();
        return index >= 0 && index < windows.size() ? QAccessible::queryAccessibleInterface(windows.at(index))
                                                    : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? static_cast<int>(Windows().indexOf(child->object())) : -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        QWindow* const focused = QGuiApplication::focusWindow();
        return focused ? focused->accessibleRoot() : nullptr;
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return QGuiApplication::applicationName();
        if (kind == QAccessible::Description)
            return QGuiApplication::applicationFilePath();
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return {}; }
};

// Qt asks the factories for the application object by its classes' names
// before it falls back to its own description.
QAccessibleInterface* ApplicationFactory(const QString& className, QObject* object)
{
    if (object != qApp || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new ApplicationAccessible;
}

} // namespace

void ApplicationAccessibility::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(ApplicationFactory);
        return true;
    }();
    (void)installed;
}

} // namespace Quorbel::Platform
