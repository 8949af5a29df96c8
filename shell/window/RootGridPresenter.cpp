#include "shell/window/RootGridPresenter.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "shell/window/CoreFrame.h"
#include "shell/window/IRootGridActiveElement.h"
#include "shell/window/RootGrid.h"
#include "shell/widgets/LoadingControl.h"

#include "platform/ui/CoreDispatcherPriority.h"
#include "platform/ui/CoveredAccessibility.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"
#include "platform/ui/SystemNavigationManager.h"
#include "platform/ui/WindowBackBar.h"

#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {
Q_LOGGING_CATEGORY(lcRootGridPresenterCaught, "quorbel.shell.window")
} // namespace

namespace Quorbel {

namespace {

// The element itself and every widget below it, each told once; a failing
// receiver does not keep the others from hearing it.
void Tell(QWidget* layer, QWidget* cause, bool activated)
{
    QList<QWidget*> receivers{layer};
    receivers += layer->findChildren<QWidget*>();
    for (QWidget* receiver : receivers) {
        auto* element = dynamic_cast<IRootGridActiveElement*>(receiver);
        if (!element)
            continue;
        try {
            if (activated)
                element->RootGridItemActived(cause);
            else
                element->RootGridItemDeactived(cause);
        } catch (...) {
            qCInfo(lcRootGridPresenterCaught) << "Tell carried on after"
                                              << Quorbel::Diagnostics::ExceptionText(std::current_exception());
        }
    }
}

// Keeps a child filling its parent.
class FillParent final : public QObject {
public:
    FillParent(QWidget* child, QWidget* parent) : QObject(child), m_child(child)
    {
        parent->installEventFilter(this);
        child->setGeometry(parent->rect());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_child->setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }

private:
    QWidget* m_child;
};

} // namespace

RootGridPresenter::RootGridPresenter(QWidget* window) : QObject(window)
{
    windowFrame = new CoreFrame(QStringLiteral("WindowFrame"), window);
    auto* windowLayout = window->layout() ? window->layout() : new QVBoxLayout(window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(windowFrame);

    windowFrameGrid = new QWidget(windowFrame);
    new FillParent(windowFrameGrid, windowFrame);
    TestGrid = new QWidget(windowFrameGrid);
    new FillParent(TestGrid, windowFrameGrid);
    grid = new RootGrid(windowFrameGrid);
    new FillParent(grid, windowFrameGrid);
    progressControll = new LoadingControl(windowFrameGrid);
    new FillParent(progressControll, windowFrameGrid);
    progressControll->hide();
    progressControll->raise();

    if (const auto* const strip = window->findChild<Platform::WindowBackBar*>(QString(), Qt::FindDirectChildrenOnly))
        backStripHeight = strip->sizeHint().height();
    connect(&Platform::SystemNavigationManager::GetForCurrentView(),
            &Platform::SystemNavigationManager::AppViewBackButtonVisibilityChanged, this, [this] {
                PlaceBelowBackStrip(false);
                // The root frame follows once the navigation under way has
                // shown its page: the page being left keeps its size.
                QTimer::singleShot(0, this, [this] { PlaceBelowBackStrip(true); });
            });
}

RootGridPresenter::~RootGridPresenter() = default;

void RootGridPresenter::FollowRootFrame(Platform::Frame* frame)
{
    rootFrame = frame;
    // Back to the first page: the frame takes the whole room before that
    // page shows again, so it comes back at the size it was left at.
    connect(frame, &Platform::Frame::Navigating, this, [this](const Platform::NavigatingCancelEventArgs& e) {
        if (e.NavigationMode == Platform::NavigationMode::Back && rootFrame && rootFrame->BackStackDepth() == 1)
            grid->SetTopRoom(0, grid->UpperLayersTopRoom());
        // A cancelled navigation leaves the room as the page shown needs it.
        QTimer::singleShot(0, this, [this] { PlaceBelowBackStrip(true); });
    });
    // Leaving the first page: room is made once the new page shows.
    connect(frame, &Platform::Frame::Navigated, this, [this] { PlaceBelowBackStrip(true); });
    // A frame restored with a page above its first one showed that page, and
    // the strip with it, before it was followed here: its room is made now.
    PlaceBelowBackStrip(true);
}

void RootGridPresenter::PlaceBelowBackStrip(bool lowestLayer)
{
    const bool shown = Platform::SystemNavigationManager::GetForCurrentView().AppViewBackButtonVisibility()
                       == Platform::Visibility::Visible;
    const int upper = shown ? backStripHeight : 0;
    int lowest = grid->LowestLayerTopRoom();
    if (lowestLayer)
        lowest = shown && rootFrame && rootFrame->CanGoBack() ? backStripHeight : 0;
    grid->SetTopRoom(lowest, upper);
}

void RootGridPresenter::Present(QWidget* element, bool staysOnTop)
{
    QPointer<QWidget> guarded(element);
    Platform::PerformOnceOnLoaded(element, [this, guarded] {
        if (!guarded || grid->IndexOf(guarded) < 0)
            return;
        const int index = grid->IndexOf(guarded);
        if (index > 0)
            Tell(grid->At(index - 1), guarded, false);
        Tell(guarded, guarded, true);
    });
    if (grid->Count() == 0)
        if (auto* const frame = qobject_cast<Platform::Frame*>(element))
            FollowRootFrame(frame);
    grid->Append(element, staysOnTop);
    progressControll->raise();
    CoverLowerLayers();
}

bool RootGridPresenter::Dismiss(QWidget* element)
{
    const int index = grid->IndexOf(element);
    if (index < 0)
        return false;
    grid->RemoveAt(index);
    m_covering.removeAll(element);
    Platform::CoveredAccessibility::Uncover(*element, *this);
    CoverLowerLayers();
    Tell(element, element, false);
    if (grid->Count() > 0 && index == grid->Count())
        Tell(grid->Top(), element, true);
    return true;
}

void RootGridPresenter::SetCoversLowerLayers(QWidget* layer, bool covers)
{
    m_covering.removeIf([](const QPointer<QWidget>& kept) { return !kept; });
    if (covers == m_covering.contains(layer))
        return;
    if (covers && grid->IndexOf(layer) >= 0)
        m_covering.append(layer);
    else
        m_covering.removeAll(layer);
    CoverLowerLayers();
}

void RootGridPresenter::CoverLowerLayers()
{
    QWidget* coverer = nullptr;
    for (int index = grid->Count() - 1; index >= 0; --index) {
        QWidget* const layer = grid->At(index);
        if (coverer && !grid->StaysOnTop(layer))
            Platform::CoveredAccessibility::Cover(*layer, *this);
        else
            Platform::CoveredAccessibility::Uncover(*layer, *this);
        if (!coverer && m_covering.contains(layer))
            coverer = layer;
    }
    // Keys typed into a field the user no longer sees would change it
    // unseen: the focus goes to the layer over it.
    QWidget* const focus = grid->window()->focusWidget();
    if (coverer && focus && Platform::CoveredAccessibility::IsWithinCovered(*focus))
        coverer->setFocus(Qt::OtherFocusReason);
}

bool RootGridPresenter::IsRootElement(const QWidget* element) const
{
    return element && grid->IndexOf(element) >= 0;
}

bool RootGridPresenter::IsTopRootElement(const QWidget* element) const
{
    return element && grid->Count() > 0 && grid->Top() == element;
}

bool RootGridPresenter::IsChildOfTopRootElement(const QWidget* element) const
{
    for (const QWidget* w = element; w; w = w->parentWidget()) {
        if (IsTopRootElement(w))
            return true;
    }
    return false;
}

bool RootGridPresenter::IsChildOfRootElement(const QWidget* element) const
{
    for (const QWidget* w = element; w; w = w->parentWidget()) {
        if (IsRootElement(w))
            return true;
    }
    return false;
}

int RootGridPresenter::LayerCount() const
{
    return grid->Count();
}

QWidget* RootGridPresenter::TopElement() const
{
    return grid->Top();
}

bool RootGridPresenter::IsLoadingVisible() const
{
    return !progressControll->isHidden();
}

CancellationTokenSource RootGridPresenter::ShowLoading(const QVariant& info)
{
    return ShowLoading(info, CancellationToken::None());
}

CancellationTokenSource RootGridPresenter::ShowLoading(const QVariant& info, const CancellationToken& token)
{
    loadingObjects.append(info);
    CancellationTokenSource source = token.CanBeCanceled()
                                         ? CancellationTokenSource::CreateLinkedTokenSource({token})
                                         : CancellationTokenSource();
    if (loadingObjects.size() == 1) {
        progressControll->show();
        progressControll->raise();
    }
    const quint64 request = m_nextRequest++;
    QPointer<RootGridPresenter> self(this);
    m_loadingRegistrations.emplace(request, OpenLoading{source, CancellationTokenRegistration()});
    CancellationTokenRegistration registration = source.Token().Register([self, request, info] {
        if (!self)
            return;
        if (QThread::currentThread() != self->thread()) {
            Platform::Dispatcher::Of(self)->RunAsync(Platform::CoreDispatcherPriority::High, self,
                                                     [self, request, info] {
                                                         if (self)
                                                             self->EndLoading(request, info);
                                                     });
            return;
        }
        self->EndLoading(request, info);
    });
    // An already cancelled token ran the callback at once and ended the request.
    if (const auto entry = m_loadingRegistrations.find(request); entry != m_loadingRegistrations.end())
        entry->second.Registration = std::move(registration);
    return source;
}

void RootGridPresenter::EndLoading(quint64 request, const QVariant& info)
{
    // A request ends once, however often its source is cancelled.
    const auto registration = m_loadingRegistrations.find(request);
    if (registration == m_loadingRegistrations.end())
        return;
    // This may run inside the source's own cancellation, so the source and
    // its registration are let go only after it has returned.
    auto ended = std::make_shared<OpenLoading>(std::move(registration->second));
    m_loadingRegistrations.erase(registration);
    QTimer::singleShot(0, this, [ended] {});
    loadingObjects.removeOne(info);
    if (loadingObjects.isEmpty())
        progressControll->hide();
}

} // namespace Quorbel
