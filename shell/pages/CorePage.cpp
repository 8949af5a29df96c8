#include "shell/pages/CorePage.h"

#include "shell/app/AppModel.h"
#include "shell/app/IShellReporting.h"
#include "shell/app/RootGridPresenter.h"
#include "shell/pages/SuspendAttribute.h"

#include "platform/ui/CoreDispatcherPriority.h"
#include "platform/ui/Dispatcher.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"

#include <QPointer>

#include <stdexcept>

namespace Quorbel {

CorePage::CorePage(QWidget* parent) : Platform::Page(parent), m_navigationHelper(new NavigationHelper(this))
{
    connect(m_navigationHelper, &NavigationHelper::LoadState, this, &CorePage::LoadSuspendedFields);
    connect(m_navigationHelper, &NavigationHelper::SaveState, this, &CorePage::SaveSuspendedFeilds);
    connect(m_navigationHelper, &NavigationHelper::PreSaveState, this, [this] { PreSaveState(); });
    auto* lifetime = Platform::ElementLifetime::Of(this);
    connect(lifetime, &Platform::ElementLifetime::Loaded, this, &CorePage::BasePage_Loaded);
    connect(lifetime, &Platform::ElementLifetime::Unloaded, this, &CorePage::BasePage_Unloaded);
    m_isLoaded = lifetime->IsLoaded();
}

CorePage::~CorePage()
{
    disconnect(m_backConnection);
}

void CorePage::BasePage_Loaded()
{
    m_isLoaded = true;
    UpdateIsActived();
}

void CorePage::BasePage_Unloaded()
{
    m_isLoaded = false;
    UpdateIsActived();
}

void CorePage::OnNavigatedTo(const Platform::NavigationEventArgs& e)
{
    m_navigationHelper->OnNavigatedTo(e);
    if (e.NavigationMode == Platform::NavigationMode::New)
        InitializePage(e);
    m_isStateLoaded = true;
    UpdateIsActived();
}

void CorePage::OnNavigatingFrom(Platform::NavigatingCancelEventArgs&)
{
    CancelLoading();
    m_navigationHelper->OnPreSaveState();
}

bool CorePage::IsLeavingFromApp(const Platform::NavigationEventArgs& e)
{
    return e.NavigationMode != Platform::NavigationMode::New;
}

void CorePage::OnNavigatedFrom(const Platform::NavigationEventArgs& e)
{
    m_isStateLoaded = false;
    UpdateIsActived();
    if (IsLeavingFromApp(e))
        return;
    m_navigationHelper->OnNavigatedFrom(e);
    Unload(e);
}

void CorePage::UpdateIsActived()
{
    bool onTop = false;
    if (AppModel::IsInitialized()) {
        const auto* presenter = AppModel::CurrentModel().RootGridPresenter();
        onTop = presenter && presenter->IsChildOfTopRootElement(this);
    }
    const bool active = m_isLoaded && m_isStateLoaded && onTop;
    if (active == isActivated)
        return;
    isActivated = active;
    if (active) {
        m_backConnection = connect(&AppModel::CurrentModel(), &AppModel::BackKeyPressd, this,
                                   &CorePage::CurrentModel_BackKeyPressd);
        OnActivate();
        QPointer<CorePage> self(this);
        Platform::Dispatcher::Of(this)->RunAsync(Platform::CoreDispatcherPriority::Low, this, [self] {
            if (self)
                self->CancelLoading();
        });
    } else {
        disconnect(m_backConnection);
        OnDeactivate();
    }
}

void CorePage::OnActivate()
{
    AppModel::CurrentModel().Reporting()->AddToPageStack(QString::fromLatin1(metaObject()->className()));
}

void CorePage::RootGridItemActived(QWidget*)
{
    UpdateIsActived();
}

void CorePage::RootGridItemDeactived(QWidget*)
{
    UpdateIsActived();
}

void CorePage::CurrentModel_BackKeyPressd(QObject*, BackKeyPressedEventArgs& e)
{
    GoBack(e);
}

void CorePage::GoBack(BackKeyPressedEventArgs& e)
{
    if (!AwaitState && m_navigationHelper->CanGoBack() && !e.Handled) {
        e.Handled = true;
        m_navigationHelper->GoBack();
        return;
    }
    e.Handled = false;
}

Platform::Frame* CorePage::get_PageFrame() const
{
    if (Platform::Frame* frame = get_Frame())
        return frame;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<Platform::Frame*>(w))
            return frame;
    }
    return nullptr;
}

CancellationToken CorePage::LoadingToken()
{
    if (!loadgingTokenSource)
        loadgingTokenSource.emplace();
    return loadgingTokenSource->Token();
}

void CorePage::CancelLoading()
{
    if (loadgingTokenSource) {
        loadgingTokenSource->Cancel();
        loadgingTokenSource.reset();
    }
}

QVariantMap CorePage::GetStateDictionary(const LoadStateEventArgs& e)
{
    QVariantMap state = e.PageState.value_or(QVariantMap());
    if (e.NavigationParameter.typeId() == QMetaType::QVariantMap) {
        const QVariantMap parameters = e.NavigationParameter.toMap();
        for (auto entry = parameters.cbegin(); entry != parameters.cend(); ++entry) {
            if (!state.contains(entry.key()))
                state.insert(entry.key(), entry.value());
        }
    }
    return state;
}

void CorePage::LoadSuspendedFields(LoadStateEventArgs& e)
{
    const QStringList failures = SuspendAttribute::LoadRuntimeProperties(*this, GetStateDictionary(e));
    if (!failures.isEmpty())
        throw std::runtime_error(("LoadSuspendedFields: " + failures.join(QStringLiteral("; "))).toStdString());
    LoadState(e);
}

void CorePage::SaveSuspendedFeilds(SaveStateEventArgs& e)
{
    const QStringList failures = SuspendAttribute::SaveRuntimeProperties(*this, e.PageState);
    if (!failures.isEmpty())
        throw std::runtime_error(("SaveSuspendedFeilds: " + failures.join(QStringLiteral("; "))).toStdString());
    SaveState(e);
}

} // namespace Quorbel
