#pragma once

#include "platform/ui/Visibility.h"

#include <QObject>
#include <QString>

namespace Quorbel::Network::DataModel {

// Three list flags for direct binding, without derived panels: loading
// (Collapsed at first), paging ended (false) and the network error (Visible
// at first, until a load says otherwise). Each change is announced by name.
class NetworkDataModelStates : public QObject {
    Q_OBJECT

public:
    using Visibility = Platform::Visibility;

    explicit NetworkDataModelStates(QObject* parent = nullptr) : QObject(parent) {}

    Visibility LoadingVisibility() const { return loadingVisibility; }
    void SetLoadingVisibility(Visibility value) { Set(loadingVisibility, value, QStringLiteral("LoadingVisibility")); }
    bool PagingEnded() const { return pagingEnded; }
    void SetPagingEnded(bool value) { Set(pagingEnded, value, QStringLiteral("PagingEnded")); }
    Visibility NetworkErrorVisibility() const { return networkErrorVisibility; }
    void SetNetworkErrorVisibility(Visibility value)
    {
        Set(networkErrorVisibility, value, QStringLiteral("NetworkErrorVisibility"));
    }

signals:
    void PropertyChanged(const QString& propertyName);

private:
    template<typename V>
    void Set(V& field, V value, const QString& name)
    {
        if (field == value)
            return;
        field = value;
        emit PropertyChanged(name);
    }

    Visibility loadingVisibility = Visibility::Collapsed;
    bool pagingEnded = false;
    Visibility networkErrorVisibility = Visibility::Visible;
};

} // namespace Quorbel::Network::DataModel
