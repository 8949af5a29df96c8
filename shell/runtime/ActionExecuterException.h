#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <exception>
#include <stdexcept>

namespace Quorbel::ActionSystem {

// An action that could not be found or performed, with its arguments and
// the error underneath.
class ActionExecuterException : public std::runtime_error {
public:
    ActionExecuterException(const QString& message, QString action, QVariantList actionParams,
                            std::exception_ptr inner)
        : std::runtime_error(message.toStdString())
        , m_action(std::move(action))
        , m_actionParams(std::move(actionParams))
        , m_inner(std::move(inner))
    {
    }

    const QString& Action() const { return m_action; }
    const QVariantList& ActionParams() const { return m_actionParams; }
    const std::exception_ptr& Inner() const { return m_inner; }
    // A new map on every read: the action's name to its arguments.
    QVariantMap Data() const { return {{m_action, m_actionParams}}; }

private:
    QString m_action;
    QVariantList m_actionParams;
    std::exception_ptr m_inner;
};

} // namespace Quorbel::ActionSystem
