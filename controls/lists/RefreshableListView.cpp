#include "controls/lists/RefreshableListView.h"

#include <QMetaMethod>
#include <QScrollBar>

namespace Quorbel {

RefreshableListView::RefreshableListView(QWidget* parent)
    : QListView(parent), m_pull(new PullToRefresh(*this, [this] {
          return isSignalConnected(QMetaMethod::fromSignal(&RefreshableListView::RefreshRequested));
      }))
{
    setObjectName(QStringLiteral("RefreshableListView"));
    connect(m_pull, &PullToRefresh::RefreshRequested, this,
            [this](RefreshRequestedEventArgs* args) { emit RefreshRequested(this, args); });
    connect(m_pull, &PullToRefresh::PullProgressChanged, this,
            [this](const RefreshProgressEventArgs& args) { emit PullProgressChanged(this, args); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit ScrollView_Changed(this); });
}

} // namespace Quorbel
