#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace Quorbel::Platform {

// The Loaded and Unloaded events of an element. An element is loaded while it
// is shown in a window (it and all its ancestors are visible and its window is
// shown); Loaded is raised when it becomes so, at once. Unloaded is raised from
// the event loop after it stopped being so (hidden, taken out of its window,
// or its window closed) and still is; an element that is destroyed raises no
// Unloaded, and one hidden and shown again in between raises neither event.
// IsLoaded is what the listeners were last told. Attached to the element as a
// child object, so it lives exactly as long as the element.
class ElementLifetime final : public QObject {
    Q_OBJECT

public:
    // The lifetime of element, attached on first use.
    static ElementLifetime* Of(QWidget* element);

    bool IsLoaded() const { return m_loaded; }

signals:
    void Loaded();
    void Unloaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ElementLifetime(QWidget* element);
    void Update();

    QWidget* m_element;
    bool m_loaded;
    bool m_unloadPending = false;
};

// Runs action at the next Loaded event of element and then stops listening;
// on an element that is already loaded it runs at once. The action is dropped
// if the element is destroyed first.
void PerformOnceOnLoaded(QWidget* element, std::function<void()> action);

} // namespace Quorbel::Platform
