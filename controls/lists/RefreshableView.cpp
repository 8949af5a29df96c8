/*
 * Joins a list view to a pull gesture helper and to a loading row that floats over the viewport's
 * foot. A new model, or a change in its rows or proxy source, leads to FollowLoadingSource, which
 * looks up the network list again and registers this view with it. That list's IsLoading notices
 * then lead to UpdateLoadingRow, which shows or hides the row and has PlaceLoadingRow position it.
 * The view is registered with one list at most, and withdraws when the source changes or the view
 * goes.
 */
#include "controls/lists/RefreshableView.h"

#include "api/lists/ModelStates.h"
#include "api/lists/NetworkDataModelBase.h"
#include "controls/lists/LoadingRow.h"

#include <QAbstractProxyModel>
#include <QConcatenateTablesProxyModel>
#include <QEvent>
#include <QMetaMethod>

namespace Quorbel {

using Network::DataModel::NetworkDataModelBase;

namespace {

// The network list a view shows, through identity, sort and filter proxies
// and concatenations (a header row before a list): the last one found.
NetworkDataModelBase* LoadingSourceOf(QAbstractItemModel* model, int depth = 0)
{
    // The limit ends the search on a very deep or circular chain: depths 0 to 8 are looked at,
    // then the answer is null.
    if (!model || depth > 8)
        return nullptr;
    if (auto* network = qobject_cast<NetworkDataModelBase*>(model))
        return network;
    if (const auto* proxy = qobject_cast<QAbstractProxyModel*>(model))
        return LoadingSourceOf(proxy->sourceModel(), depth + 1);
    // A concatenation needs a branch of its own, as Qt does not derive it from
    // QAbstractProxyModel.
    if (const auto* concatenation = qobject_cast<QConcatenateTablesProxyModel*>(model)) {
        const QList<QAbstractItemModel*> parts = concatenation->sourceModels();
        // Searched from the back: with a header row and then a list as parts, the list is tried
        // first.
        for (auto part = parts.crbegin(); part != parts.crend(); ++part)
            if (NetworkDataModelBase* network = LoadingSourceOf(*part, depth + 1))
                return network;
    }
    return nullptr;
}

} // namespace

RefreshableView::RefreshableView(QWidget* parent)
    : QListView(parent), m_pull(new PullToRefresh(*this, [this] {
          // Evaluated whenever PullToRefresh calls it, so a handler connected after construction
          // still counts.
          return isSignalConnected(QMetaMethod::fromSignal(&RefreshableView::RefreshRequested));
      })),
      m_loadingRow(new LoadingRow(this))
{
    connect(m_pull, &PullToRefresh::RefreshRequested, this,
            [this](RefreshRequestedEventArgs* args) { emit RefreshRequested(this, args); });
    connect(m_pull, &PullToRefresh::PullProgressChanged, this,
            [this](const RefreshProgressEventArgs& args) { emit PullProgressChanged(this, args); });
    m_loadingRow->hide();
    viewport()->installEventFilter(this);
}

RefreshableView::~RefreshableView()
{
    // The QPointer is null if the list was destroyed first; then there is nothing to withdraw
    // from.
    if (m_loadingSource)
        m_loadingSource->RemoveLoadingRowView();
}

void RefreshableView::setModel(QAbstractItemModel* model)
{
    // The old model may live on; its connections have to go, or its changes would still trigger a
    // lookup here.
    for (const QMetaObject::Connection& connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    // The base class takes the model first, because FollowLoadingSource reads it back through
    // model().
    QListView::setModel(model);
    if (model) {
        const auto follow = [this] { FollowLoadingSource(); };
        m_modelConnections = {connect(model, &QAbstractItemModel::modelReset, this, follow),
                              connect(model, &QAbstractItemModel::rowsInserted, this, follow),
                              connect(model, &QAbstractItemModel::rowsRemoved, this, follow),
                              connect(model, &QAbstractItemModel::layoutChanged, this, follow)};
        if (auto* proxy = qobject_cast<QAbstractProxyModel*>(model))
            m_modelConnections.push_back(connect(proxy, &QAbstractProxyModel::sourceModelChanged, this, follow));
    }
    FollowLoadingSource();
}

void RefreshableView::FollowLoadingSource()
{
    NetworkDataModelBase* const source = LoadingSourceOf(model());
    // Runs after each insertion or removal of rows, so an unchanged source must not be registered
    // a second time.
    if (source != m_loadingSource) {
        disconnect(m_loadingStates);
        if (m_loadingSource)
            m_loadingSource->RemoveLoadingRowView();
        m_loadingSource = source;
        if (source) {
            source->AddLoadingRowView();
            m_loadingStates = connect(source->States(), &Network::DataModel::ModelStates::PropertyChanged, this,
                                      [this](const QString& name) {
                                          if (name == QLatin1String("IsLoading"))
                                              UpdateLoadingRow();
                                      });
        }
    }
    // Needed for an unchanged source too, since its loading state may differ by now.
    UpdateLoadingRow();
}

void RefreshableView::UpdateLoadingRow()
{
    // The row floats over the list's foot rather than taking a strip of the
    // viewport: a viewport that shrinks and grows with every page makes the
    // view ask again for a page each time, endlessly where a page brings
    // nothing new.
    const bool show = m_loadingSource && m_loadingSource->LoadsFurtherPage();
    // isVisibleTo ignores whether the view itself is on screen, so the row's state stays right
    // while the page is hidden.
    if (show == m_loadingRow->isVisibleTo(this))
        return;
    m_loadingRow->setVisible(show);
    PlaceLoadingRow();
}

void RefreshableView::PlaceLoadingRow()
{
    if (!m_loadingRow->isVisibleTo(this))
        return;
    const QRect area = viewport()->geometry();
    const QSize size = m_loadingRow->sizeHint().boundedTo(area.size());
    // Centred, and measured up from the foot; QRect::bottom() is one less than top plus height,
    // hence the + 1. In a viewport at 0,0 of 300 by 400, a row of 100 by 30 gets x = 100 and y =
    // 370 less BottomGap.
    m_loadingRow->setGeometry(area.left() + (area.width() - size.width()) / 2,
                              area.bottom() + 1 - LoadingRow::BottomGap - size.height(), size.width(), size.height());
    m_loadingRow->raise();
}

bool RefreshableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && event->type() == QEvent::Resize)
        PlaceLoadingRow();
    return QListView::eventFilter(watched, event);
}

} // namespace Quorbel
