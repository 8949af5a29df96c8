#pragma once

#include <QObject>
#include <QVariant>

namespace Quorbel {

// A command bound to buttons: whether it can run now, running it, and the
// announcement that the first answer may have changed.
class ICommand : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool CanExecute(const QVariant& parameter) const = 0;
    virtual void Execute(const QVariant& parameter) = 0;
    void RaiseCanExecuteChanged() { emit CanExecuteChanged(this); }

signals:
    void CanExecuteChanged(QObject* sender);
};

} // namespace Quorbel
