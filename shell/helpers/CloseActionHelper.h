#pragma once

#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <stdexcept>
#include <typeindex>

namespace Quorbel {

struct CloseEventArgs {
    QKeyEvent* KeyEventArgs = nullptr;
    bool Cancel = false;
    bool ReceiveToNext = false;
};

using CloseEventHandler = std::function<void(QWidget* element, CloseEventArgs& e)>;

// The registered elements that can be closed by key, and one close rule per
// page or control type.
class CloseActionHelper {
public:
    static void Register(QWidget* element);
    // Nothing when the element is not registered.
    static void Unregister(QWidget* element);
    static bool IsRegistered(const QWidget* element);

    // A second rule for the same type fails with std::invalid_argument and
    // keeps the first.
    template <typename T>
    static void AddRule(CloseEventHandler closeRule)
    {
        if (!Rules().emplace(std::type_index(typeid(T)), std::move(closeRule)).second)
            throw std::invalid_argument(std::string("A close rule exists already for ") + typeid(T).name());
    }
    // The rule of the element's own type, if any.
    static const CloseEventHandler* RuleFor(const QWidget& element);

private:
    static QList<QPointer<QWidget>>& Elements();
    static std::map<std::type_index, CloseEventHandler>& Rules();
};

} // namespace Quorbel
