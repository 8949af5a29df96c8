#pragma once

#include "shell/runtime/IActionExecuter.h"

#include <QHash>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>

namespace Quorbel::ActionSystem {

// Makes the invokable methods an object's class adds over its base class
// callable by name, in any letter case. Two methods whose names differ only
// in letter case (overloads too) cannot share one table: building it fails
// with std::logic_error.
class ActionExecuter : public QObject, public IActionExecuter {
    Q_OBJECT

public:
    // The executer's own class (one derived from it) holds the actions; its
    // table is built on the first action, once the class is whole.
    explicit ActionExecuter(QObject* parent = nullptr);
    // delegatedObject's class holds the actions.
    explicit ActionExecuter(QObject* delegatedObject, QObject* parent);

    QObject* DelegatedObject() const { return m_delegatedObject; }

    // Calls the method with actionParams as its arguments, which must be of
    // the parameters' types. Fails with ActionExecuterException "Action not
    // found" or "Can't execute" (the method's own failure underneath).
    void PerformAction(const QString& action, const QVariantList& actionParams) override;

private:
    void BuildTable();
    static void Invoke(QObject* target, const QMetaMethod& method, const QVariantList& actionParams);

    QHash<QString, QMetaMethod> actionsDictionary;
    QPointer<QObject> m_delegatedObject;
    bool m_tableBuilt = false;
};

} // namespace Quorbel::ActionSystem
