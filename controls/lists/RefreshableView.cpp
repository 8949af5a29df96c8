#include "controls/lists/RefreshableView.h"

#include <QMetaMethod>

namespace Quorbel {

RefreshableView::RefreshableView(QWidget* parent)
    : QListView(parent), m_pull(new PullToRefresh(*this, [this] {
          return isSignalConnected(QMetaMethod::fromSignal(&RefreshableView::RefreshRequested));
      }))
{
    connect(m_pull, &PullToRefresh::RefreshRequested, this,
            [this](RefreshRequestedEventArgs* args) { emit RefreshRequested(this, args); });
    connect(m_pull, &PullToRefresh::PullProgressChanged, this,
            [this](const RefreshProgressEventArgs& args) { emit PullProgressChanged(this, args); });
}

} // namespace Quorbel
