#include "platform/ui/Frame.h"

#include "platform/ui/NavigationState.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ScreenNames.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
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
    return Navigate(pageType, parameter, NavigationTransitionInfo{});
}

bool Frame::Navigate(const QString& pageType, const QVariant& parameter, const NavigationTransitionInfo& infoOverride)
{
    if (!PageRegistry::IsRegistered(pageType))
        throw std::invalid_argument("Frame: page type \"" + pageType.toStdString() + "\" is not registered");
    return NavigateTo({pageType, parameter, infoOverride}, NavigationMode::New, infoOverride);
}

bool Frame::GoBack()
{
    if (!CanGoBack())
        throw std::logic_error("Frame: there is no page to go back to");
    const NavigationTransitionInfo leaving = m_current ? m_current->NavigationTransitionInfo : NavigationTransitionInfo{};
    return NavigateTo(m_backStack.last(), NavigationMode::Back, leaving.Reversed());
}

bool Frame::GoForward()
{
    if (!CanGoForward())
        throw std::logic_error("Frame: there is no page to go forward to");
    return NavigateTo(m_forwardStack.last(), NavigationMode::Forward, m_forwardStack.last().NavigationTransitionInfo);
}

bool Frame::NavigateTo(const PageStackEntry& target, NavigationMode mode, const NavigationTransitionInfo& transition)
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

    std::unique_ptr<Page> made;
    Page* const page = PageFor(entry.SourcePageType, made);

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

    const NavigationEventArgs args{entry.SourcePageType, entry.Parameter, mode, page};
    if (m_content)
        m_content->OnNavigatedFrom(args);
    ShowPage(page, std::move(made), transition);

    // The new page may navigate on from its OnNavigatedTo.
    guard.Release();
    emit Navigated(args);
    m_content->OnNavigatedTo(args);
    return true;
}

void Frame::KeepPages(const QString& pageType)
{
    if (!m_keptTypes.contains(pageType))
        m_keptTypes << pageType;
    if (m_content && CurrentSourcePageType() == pageType && !m_kept.value(pageType))
        m_kept.insert(pageType, m_content);
}

Page* Frame::PageFor(const QString& pageType, std::unique_ptr<Page>& made)
{
    if (Page* const kept = m_kept.value(pageType))
        return kept;
    made = PageRegistry::Create(pageType);
    // A screen reader names the page by what it shows or by what a user
    // calls a page of its type; a page that names itself keeps its own name.
    // The type's name is the page's accessible description, never its name:
    // the walks that drive the program through the accessibility tree learn
    // by it which page is on screen.
    made->setAccessibleDescription(pageType);
    if (made->accessibleName().isEmpty()) {
        made->m_typeScreenName = ScreenNames::Of(pageType);
        made->Describe();
    }
    if (m_keptTypes.contains(pageType))
        m_kept.insert(pageType, made.get());
    return made.get();
}

void Frame::ShowPage(Page* page, std::unique_ptr<Page> made, const NavigationTransitionInfo& transition)
{
    Page* const old = m_content;
    made.release(); // owned by this frame from here on (Qt parent)
    m_content = page;
    m_content->m_frame = this;
    // A kept page shown again is the current page once more.
    if (page == old)
        return;
    if (page->parentWidget() != this)
        page->setParent(this);
    m_layout->addWidget(page);
    m_layout->setCurrentWidget(page);
    if (old)
        Dismiss(old);
    // The first page of a frame, and any page of a frame nobody sees, is
    // simply there: nothing comes in from anywhere.
    if (old && isVisible())
        PlayTransition(m_content, transition);
}

void Frame::PlayTransition(Page* page, const NavigationTransitionInfo& transition)
{
    const int duration = transition.Duration();
    if (duration <= 0)
        return;
    // The animations belong to the page: a page left before its transition
    // ends takes them along.
    auto* group = new QParallelAnimationGroup(page);
    const QPoint home(0, 0);
    QPoint start = home;
    switch (transition.Kind) {
    case NavigationTransitionKind::SlideFromLeft: start = QPoint(-width(), 0); break;
    case NavigationTransitionKind::SlideFromRight: start = QPoint(width(), 0); break;
    case NavigationTransitionKind::Entrance: start = QPoint(0, 28); break;
    case NavigationTransitionKind::DrillIn:
    case NavigationTransitionKind::Suppress: break;
    }
    if (start != home) {
        auto* slide = new QPropertyAnimation(page, "pos", group);
        slide->setDuration(duration);
        slide->setStartValue(start);
        slide->setEndValue(home);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        group->addAnimation(slide);
        page->move(start);
    }
    if (transition.Kind == NavigationTransitionKind::Entrance || transition.Kind == NavigationTransitionKind::DrillIn) {
        auto* effect = new QGraphicsOpacityEffect(page);
        effect->setOpacity(0.0);
        page->setGraphicsEffect(effect);
        auto* fade = new QPropertyAnimation(effect, "opacity", group);
        fade->setDuration(duration);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        group->addAnimation(fade);
    }
    connect(group, &QAbstractAnimation::finished, page, [page, home] {
        // Drawing through an opacity effect costs every later paint.
        page->setGraphicsEffect(nullptr);
        page->move(home);
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void Frame::Dismiss(Page* page)
{
    page->m_frame = nullptr;
    m_layout->removeWidget(page);
    page->hide();
    for (const QPointer<Page>& kept : std::as_const(m_kept))
        if (kept == page)
            return;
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
    std::unique_ptr<Page> made;
    Page* const page = state.Current ? PageFor(state.Current->SourcePageType, made) : nullptr;

    m_backStack = std::move(state.BackStack);
    m_forwardStack = std::move(state.ForwardStack);
    m_current = std::move(state.Current);
    if (!page) {
        if (m_content)
            Dismiss(std::exchange(m_content, nullptr));
        return;
    }
    const NavigationEventArgs args{m_current->SourcePageType, m_current->Parameter, NavigationMode::Refresh, page};
    ShowPage(page, std::move(made), NavigationTransitionInfo::Suppress());
    guard.Release();
    emit Navigated(args);
    m_content->OnNavigatedTo(args);
}

} // namespace Quorbel::Platform
