#include "home/share/ShareWindow.h"

#include "home/share/ShareTargetActivationPage.h"
#include "platform/ui/Frame.h"
#include "platform/ui/SystemNavigationManager.h"
#include "texts/AppResources.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel {

namespace {

// Room for the picture, the description, the options and the buttons.
constexpr QSize PreferredSize(480, 620);
// How far each further share window steps from the one it would cover.
constexpr int CascadeOffset = 32;
constexpr int CascadeSteps = 12;

} // namespace

ShareWindow* ShareWindow::Open(const QString& path, const QWidget* near)
{
    auto* const window = new ShareWindow(path);
    window->PlaceOver(near);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

ShareWindow::ShareWindow(const QString& path) : m_frame(new Platform::Frame(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Its page answers no back request: Escape in it leaves the main
    // window's page where it is.
    Platform::SystemNavigationManager::KeepBackKeysIn(*this);
    setWindowTitle(AppResources::gen_share_to_quorbel());
    setAccessibleName(windowTitle());
    auto* const rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(m_frame);
    resize(PreferredSize);
    m_frame->Navigate(QString::fromLatin1(ShareTargetActivationPage::PageType), path);
    if (ShareTargetActivationPage* const page = Page())
        connect(page, &ShareTargetActivationPage::ShareEnded, this, &QWidget::close);
}

ShareTargetActivationPage* ShareWindow::Page() const
{
    return qobject_cast<ShareTargetActivationPage*>(m_frame->Content());
}

void ShareWindow::PlaceOver(const QWidget* near)
{
    QRect area;
    if (near && near->isVisible())
        area = near->frameGeometry();
    else if (const QScreen* const screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    QRect placed(QPoint(), size().boundedTo(area.size()));
    placed.moveCenter(area.center());
    // A share opened while another shows steps down and to the side of it,
    // so that the one behind still shows its edge and the user sees two.
    const QRect bounds = area.adjusted(0, 0, -placed.width(), -placed.height()).normalized();
    for (int step = 0; step < CascadeSteps && TakenByAnotherShare(placed.topLeft()); ++step) {
        QPoint next = placed.topLeft() + QPoint(CascadeOffset, CascadeOffset);
        if (!bounds.contains(next))
            next = bounds.topLeft();
        placed.moveTopLeft(next);
    }
    setGeometry(placed);
}

bool ShareWindow::TakenByAnotherShare(const QPoint& topLeft) const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [this, &topLeft](const QWidget* window) {
        return window != this && qobject_cast<const ShareWindow*>(window) && window->isVisible() &&
               (window->geometry().topLeft() - topLeft).manhattanLength() < CascadeOffset;
    });
}

} // namespace Quorbel
