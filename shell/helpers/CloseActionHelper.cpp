#include "shell/helpers/CloseActionHelper.h"

namespace Quorbel {

QList<QPointer<QWidget>>& CloseActionHelper::Elements()
{
    static QList<QPointer<QWidget>> elements;
    return elements;
}

std::map<std::type_index, CloseEventHandler>& CloseActionHelper::Rules()
{
    static std::map<std::type_index, CloseEventHandler> rules;
    return rules;
}

void CloseActionHelper::Register(QWidget* element)
{
    Elements().removeIf([](const QPointer<QWidget>& e) { return e.isNull(); });
    if (element && !IsRegistered(element))
        Elements().append(element);
}

void CloseActionHelper::Unregister(QWidget* element)
{
    Elements().removeIf([element](const QPointer<QWidget>& e) { return e.isNull() || e == element; });
}

bool CloseActionHelper::IsRegistered(const QWidget* element)
{
    for (const QPointer<QWidget>& e : Elements()) {
        if (e == element)
            return true;
    }
    return false;
}

const CloseEventHandler* CloseActionHelper::RuleFor(const QWidget& element)
{
    const auto it = Rules().find(std::type_index(typeid(element)));
    return it == Rules().end() ? nullptr : &it->second;
}

} // namespace Quorbel
