/*
 * Hosts an inner frame that fills the page and keeps its own history. Back requests and saved
 * state are split between the two: the inner frame uses up its own history before it turns to the
 * container's navigation helper, and its history is stored as one entry of the container's state.
 * Loading tries that entry first and then the navigation parameter, repeating a refused navigation
 * on a timer.
 */
#include "shell/pages/FrameContainerPage.h"

#include "platform/ui/NavigationState.h"
#include "platform/ui/PageRegistry.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace Quorbel {

// The helper is borrowed from the page that owns this frame and is not deleted here.
FrameContainerPage::ContainerFrame::ContainerFrame(NavigationHelper* parentNavigationHelper, QWidget* parent)
    : CoreFrame(QString(), parent), parentNavigationHelper(parentNavigationHelper)
{
}

bool FrameContainerPage::ContainerFrame::CanNavigateBack() const
{
    return CanGoBack() || parentNavigationHelper->CanGoBack();
}

void FrameContainerPage::ContainerFrame::NavigateBack()
{
    if (CanGoBack())
        GoBack();
    else if (parentNavigationHelper->CanGoBack())
        parentNavigationHelper->GoBack();
}

FrameContainerPage::FrameContainerPage(QWidget* parent)
    : CorePage(parent), m_innerFrame(new ContainerFrame(GetNavigationHelper(), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_innerFrame);
}

// With content in the inner frame the event is left untouched for the page inside to answer.
void FrameContainerPage::GoBack(BackKeyPressedEventArgs& e)
{
    if (!m_innerFrame->Content())
        CorePage::GoBack(e);
}

QVariantMap FrameContainerPage::ContainerParameter(const QString& pageType, const QVariant& parameter)
{
    return {{QStringLiteral("Page"), pageType}, {QStringLiteral("Params"), parameter}};
}

void FrameContainerPage::SaveState(SaveStateEventArgs& e)
{
    try {
        e.PageState.insert(QString::fromLatin1(InnerFrameStateKey), m_innerFrame->GetNavigationState());
    } catch (const Platform::NavigationStateError&) {
        // A history with parameters that cannot be written is not kept.
        e.PageState.remove(QString::fromLatin1(InnerFrameStateKey));
    }
}

void FrameContainerPage::LoadState(LoadStateEventArgs& e)
{
    if (e.PageState) {
        const QVariant saved = e.PageState->value(QString::fromLatin1(InnerFrameStateKey));
        if (saved.typeId() == QMetaType::QString) {
            try {
                m_innerFrame->SetNavigationState(saved.toString());
                return;
            } catch (const Platform::NavigationStateError&) {
                // A history that no longer loads falls back to the parameter.
            }
        }
    }
    if (e.NavigationParameter.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap parameter = e.NavigationParameter.toMap();
    const QString pageType = parameter.value(QStringLiteral("Page")).toString();
    // An unregistered type leaves the inner frame empty without an error, and no retries are spent
    // on it.
    if (pageType.isEmpty() || !Platform::PageRegistry::IsRegistered(pageType))
        return;
    NavigateInner(pageType, parameter.value(QStringLiteral("Params")), NavigationAttempts);
}

// attemptsLeft counts this try too: starting from 50 there are at most 50 tries with 49 waits of
// 100 ms between them, about 4.9 seconds, after which it gives up silently.
void FrameContainerPage::NavigateInner(const QString& pageType, const QVariant& parameter, int attemptsLeft)
{
    // A navigation refused now (another one under way) is tried again a
    // little later, without waiting here.
    if (m_innerFrame->Navigate(pageType, parameter) || attemptsLeft <= 1)
        return;
    QPointer<FrameContainerPage> self(this);
    // The type and parameter are captured by copy because the references end with this call,
    // before the timer fires.
    QTimer::singleShot(NavigationRetryMs, this, [self, pageType, parameter, attemptsLeft] {
        if (self)
            self->NavigateInner(pageType, parameter, attemptsLeft - 1);
    });
}

} // namespace Quorbel
