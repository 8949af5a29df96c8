#include "controls/lists/RefreshableGridView.h"

#include <QMetaMethod>
#include <QScrollBar>

namespace Quorbel {

RefreshableGridView::RefreshableGridView(QWidget* parent)
    : QListView(parent), m_pull(new PullToRefresh(*this, [this] {
          return isSignalConnected(QMetaMethod::fromSignal(&RefreshableGridView::RefreshRequested));
      }))
{
    setObjectName(QStringLiteral("RefreshableGridView"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_pull, &PullToRefresh::RefreshRequested, this,
            [this](RefreshRequestedEventArgs* args) { emit RefreshRequested(this, args); });
    connect(m_pull, &PullToRefresh::PullProgressChanged, this,
            [this](const RefreshProgressEventArgs& args) { emit PullProgressChanged(this, args); });
}

} // namespace Quorbel
