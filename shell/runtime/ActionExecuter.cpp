#include "shell/runtime/ActionExecuter.h"

#include "shell/runtime/ActionExecuterException.h"
#include "shell/runtime/AttibuteSuspender.h"

#include <array>
#include <stdexcept>

namespace Quorbel::ActionSystem {

ActionExecuter::ActionExecuter(QObject* parent) : QObject(parent), m_delegatedObject(this) {}

ActionExecuter::ActionExecuter(QObject* delegatedObject, QObject* parent)
    : QObject(parent)
    , m_delegatedObject(delegatedObject)
{
    if (!delegatedObject)
        throw std::invalid_argument("ActionExecuter: no object to delegate to");
    BuildTable();
}

void ActionExecuter::BuildTable()
{
    for (const QMetaMethod& method :
         Extension::Attibute::AttibuteSuspender::GetTypeRuntimeMethods(m_delegatedObject->metaObject())) {
        const QString key = QString::fromLatin1(method.name()).toLower();
        if (actionsDictionary.contains(key))
            throw std::logic_error(("ActionExecuter: two actions named " + key).toStdString());
        actionsDictionary.insert(key, method);
    }
    m_tableBuilt = true;
}

void ActionExecuter::PerformAction(const QString& action, const QVariantList& actionParams)
{
    if (!m_tableBuilt)
        BuildTable();
    const auto found = action.isNull() ? actionsDictionary.constEnd() : actionsDictionary.constFind(action.toLower());
    if (found == actionsDictionary.constEnd() || !m_delegatedObject)
        throw ActionExecuterException(QStringLiteral("Action not found"), action, actionParams,
                                      std::make_exception_ptr(std::out_of_range("no method of that name")));
    try {
        Invoke(m_delegatedObject, *found, actionParams);
    } catch (...) {
        throw ActionExecuterException(QStringLiteral("Can't execute"), action, actionParams,
                                      std::current_exception());
    }
}

void ActionExecuter::Invoke(QObject* target, const QMetaMethod& method, const QVariantList& actionParams)
{
    constexpr int MaxArguments = 10;
    if (actionParams.size() != method.parameterCount() || actionParams.size() > MaxArguments)
        throw std::invalid_argument("the action takes " + std::to_string(method.parameterCount()) + " arguments");
    std::array<QGenericArgument, MaxArguments> arguments{};
    for (int i = 0; i < actionParams.size(); ++i) {
        const QVariant& value = actionParams[i];
        if (value.metaType() != method.parameterMetaType(i))
            throw std::invalid_argument("argument " + std::to_string(i) + " is not a "
                                        + std::string(method.parameterMetaType(i).name()));
        arguments[i] = QGenericArgument(method.parameterMetaType(i).name(), value.constData());
    }
    if (!method.invoke(target, Qt::DirectConnection, arguments[0], arguments[1], arguments[2], arguments[3],
                       arguments[4], arguments[5], arguments[6], arguments[7], arguments[8], arguments[9]))
        throw std::runtime_error("the method could not be called");
}

} // namespace Quorbel::ActionSystem
