/*
 * Shows one stored developer switch and writes the user's changes back at once. Each Loaded signal
 * reads the stored value into the row again, while m_showing keeps that refresh from being taken
 * for a user's change.
 */
#include "settingsarea/DebugSettingsPage.h"

#include "platform/ui/ElementLifetime.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/settings/DebugSettingsManager.h"
#include "settingsarea/SettingsItemControl.h"
#include "texts/AppResources.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Quorbel {

DebugSettingsPage::DebugSettingsPage(QWidget* parent)
    : CorePage(parent), PageHeaderTBlcok(new QLabel(AppResources::settings_developer(), this)),
      m_requiredSignIn(new SettingsItemControl(this))
{
    PageHeaderTBlcok->setObjectName(QStringLiteral("PageHeaderTBlcok"));
    PageHeaderTBlcok->setStyleSheet(QStringLiteral("font-size: 22px; padding: 16px 24px 8px 24px;"));
    m_requiredSignIn->setObjectName(QStringLiteral("RequiredSignInBtn"));
    m_requiredSignIn->SetHeaderContent(QStringLiteral("Sign-in required"));
    m_requiredSignIn->SetSettingsNotificationDescriptionContent(
        QStringLiteral("Ask for sign-up at start-up, whatever the service's settings say"));
    auto* const rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(PageHeaderTBlcok);
    rows->addWidget(m_requiredSignIn);
    rows->addStretch(1);
    connect(m_requiredSignIn, &SettingsItemControl::OnChanged, this, [this](SettingsItemControl*, bool on) {
        // A change that arrives while DebugSettingsPage_Loaded sets the row is the stored value
        // coming back, so it is not written.
        if (!m_showing)
            DebugSettingsManager::Instance().SetIsSignInRequired(on);
    });
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this,
            &DebugSettingsPage::DebugSettingsPage_Loaded);
}

// Makes the page known to the registry under PageType; the constructor does not do this, so it has
// to be called separately.
void DebugSettingsPage::RegisterPageType()
{
    Platform::PageRegistry::Register<DebugSettingsPage>(QString::fromLatin1(PageType));
}

void DebugSettingsPage::DebugSettingsPage_Loaded()
{
    // The flag must enclose the setter call, since it covers only an OnChanged raised during that
    // call.
    m_showing = true;
    m_requiredSignIn->SetSettingNotificationToggleSwitchValue(DebugSettingsManager::Instance().IsSignInRequired());
    m_showing = false;
}

} // namespace Quorbel
