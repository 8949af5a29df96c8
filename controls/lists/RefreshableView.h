#pragma once

#include "controls/lists/PullToRefresh.h"

#include <QListView>
#include <QPointer>

#include <vector>

namespace Quorbel {

namespace Network::DataModel {
class NetworkDataModelBase;
}
class LoadingRow;

// What the pull-to-refresh list and grid views share: a list view that the
// user pulls down past its top, by touch, to ask for a refresh
// (PullToRefresh). Its model keeps its incremental loading (canFetchMore /
// fetchMore) as with any list view; while the network list behind the
// model (also behind proxies) loads a further page, a loading row shows
// under the items.
class RefreshableView : public QListView {
    Q_OBJECT

public:
    explicit RefreshableView(QWidget* parent = nullptr);
    ~RefreshableView() override;

    double PullThreshold() const { return m_pull->PullThreshold(); }
    void set_PullThreshold(double value) { m_pull->set_PullThreshold(value); }
    ICommand* RefreshCommand() const { return m_pull->RefreshCommand(); }
    void set_RefreshCommand(ICommand* value) { m_pull->set_RefreshCommand(value); }
    QWidget* RefreshIndicatorContent() const { return m_pull->RefreshIndicatorContent(); }
    void set_RefreshIndicatorContent(QWidget* value) { m_pull->set_RefreshIndicatorContent(value); }
    bool AutoRefresh() const { return m_pull->AutoRefresh(); }
    void set_AutoRefresh(bool value) { m_pull->set_AutoRefresh(value); }
    const QHash<QString, double>* RefreshPropertySet() const { return m_pull->RefreshPropertySet(); }
    PullToRefresh& Pull() const { return *m_pull; }

    void setModel(QAbstractItemModel* model) override;

signals:
    void RefreshRequested(QObject* sender, RefreshRequestedEventArgs* args);
    void PullProgressChanged(QObject* sender, const RefreshProgressEventArgs& args);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Finds the network list behind the model again: proxies may swap it.
    void FollowLoadingSource();
    void UpdateLoadingRow();
    void PlaceLoadingRow();

    PullToRefresh* m_pull;
    LoadingRow* m_loadingRow;
    QPointer<Network::DataModel::NetworkDataModelBase> m_loadingSource;
    QMetaObject::Connection m_loadingStates;
    std::vector<QMetaObject::Connection> m_modelConnections;
};

} // namespace Quorbel
