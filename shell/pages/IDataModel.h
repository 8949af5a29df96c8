#pragma once

#include <QObject>

namespace Quorbel {

// What the page chrome needs of a list page's model: whether it is loading
// and whether it lost the network, and a notice when either changes. The list
// models implement it.
class IDataModel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool LoadingVisibility() const = 0;
    virtual bool NetworkErrorVisibility() const = 0;
    virtual void Reload() = 0;

signals:
    void StatesChanged();
};

} // namespace Quorbel
