#include "platform/ui/Frame.h"

#include "platform/ui/NavigationState.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageRegistry.h"

#include <QStackedLayout>

#include <memory>
#include <utility>
#include <stdexcept>

namespace Quorbel::Platform {

namespace {

class NavigationGuard {
public:
    explicit NavigationGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    NavigationGuard(const NavigationGuard&) = delete;
    NavigationGuard& operator=(const NavigationGuard&) = delete;
    ~NavigationGuard() { Release(); }
    void Release() { m_flag = false; }

private:
    bool& m_flag;
};

} // namespace

Frame::Frame(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QStackedLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

Frame::~Frame() = default;

bool Frame::Navigate(const QString& pageType, const QVariant& parameter)
{
    if (!PageRegistry::IsRegistered(pageType))
        throw std::invalid_argument("Frame: page type \"" + pageType.toStdString() + "\" is not registered");
    return NavigateTo({pageType, parameter}, NavigationMode::New);
}

bool Frame::GoBack()
{
    if (!CanGoBack())
        throw std::logic_error("Frame: there is no page to go back to");
    return NavigateTo(m_backStack.last(), NavigationMode::Back);
}

bool Frame::GoForward()
{
    if (!CanGoForward())
        throw std::logic_error("Frame: there is no page to go forward to");
    return NavigateTo(m_forwardStack.last(), NavigationMode::Forward);
}

bool Frame::NavigateTo(const PageStackEntry& target, NavigationMode mode)
{
    if (m_navigating)
        return false;
    NavigationGuard guard(m_navigating);
    const PageStackEntry entry = target; // target may live in a stack changed below

    NavigatingCancelEventArgs navigating{entry.SourcePageType, entry.Parameter, mode};
    emit Navigating(navigating);
    if (!navigating.Cancel && m_content)
        m_content->OnNavigatingFrom(navigating);
    if (navigating.Cancel)
        return false;

    auto page = PageRegistry::Create(entry.SourcePageType);

    switch (mode) {
    case NavigationMode::New:
        if (m_current)
            m_backStack.append(*m_current);
        m_forwardStack.clear();
        break;
    case NavigationMode::Back:
        m_backStack.removeLast();
        if (m_current)
            m_forwardStack.append(*m_current);
        break;
    case NavigationMode::Forward:
        m_forwardStack.removeLast();
        if (m_current)
            m_backStack.append(*m_current);
        break;
    case NavigationMode::Refresh:
        break;
    }
    m_current = entry;

    const NavigationEventArgs args{entry.SourcePageType, entry.Parameter, mode, page.get()};
    if (m_content)
        m_content->OnNavigatedFrom(args);
    ShowPage(std::move(page));

    // The new page may navigate on from its OnNavigatedTo.
    guard.Release();
    emit Navigated(args);
    m_content->OnNavigatedTo(args);
    return true;
}

void Frame::ShowPage(std::unique_ptr<Page> page)
{
    Page* const old = m_content;
    m_content = page.release(); // owned by this frame from here on (Qt parent)
    m_content->setParent(this);
    m_content->m_frame = this;
    m_layout->addWidget(m_content);
    m_layout->setCurrentWidget(m_content);
    if (old)
        Dismiss(old);
}

void Frame::Dismiss(Page* page)
{
    page->m_frame = nullptr;
    m_layout->removeWidget(page);
    page->hide();
    // Later: the page may be the caller of this navigation.
    page->deleteLater();
}

QString Frame::GetNavigationState() const
{
    return NavigationState{m_backStack, m_current, m_forwardStack}.Serialize();
}

void Frame::SetNavigationState(const QString& navigationState)
{
    if (m_navigating)
        throw std::logic_error("Frame: cannot restore a navigation state during a navigation");
    auto state = NavigationState::Parse(navigationState);
    NavigationGuard guard(m_navigating);
    std::unique_ptr<Page> page;
    if (state.Current)
        page = PageRegistry::Create(state.Current->SourcePageType);

    m_backStack = std::move(state.BackStack);
    m_forwardStack = std::move(state.ForwardStack);
    m_current = std::move(state.Current);
    if (!page) {
        if (m_content)
            Dismiss(std::exchange(m_content, nullptr));
        return;
    }
    const NavigationEventArgs args{m_current->SourcePageType, m_current->Parameter, NavigationMode::Refresh, page.get()};
    ShowPage(std::move(page));
    guard.Release();
    emit Navigated(args);
    m_content->OnNavigatedTo(args);
}

} // namespace Quorbel::Platform
