#pragma once

#include "controls/lists/PullToRefresh.h"

#include <QListView>

namespace Quorbel {

// What the pull-to-refresh list and grid views share: a list view that the
// user pulls down past its top, by touch, to ask for a refresh
// (PullToRefresh). Its model keeps its incremental loading (canFetchMore /
// fetchMore) as with any list view.
class RefreshableView : public QListView {
    Q_OBJECT

public:
    explicit RefreshableView(QWidget* parent = nullptr);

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

signals:
    void RefreshRequested(QObject* sender, RefreshRequestedEventArgs* args);
    void PullProgressChanged(QObject* sender, const RefreshProgressEventArgs& args);

private:
    PullToRefresh* m_pull;
};

} // namespace Quorbel
