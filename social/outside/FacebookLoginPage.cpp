#include "social/outside/FacebookLoginPage.h"

#include "platform/ui/ElementLifetime.h"
#include "platform/ui/PageRegistry.h"
#include "social/outside/BusyRing.h"

#include <QVBoxLayout>

namespace Quorbel::Social {

void FacebookLoginPage::RegisterPageType()
{
    Platform::PageRegistry::Register<FacebookLoginPage>(QString::fromLatin1(PageType));
}

const QMap<QString, QString>& FacebookLoginPage::Permissions()
{
    static const QMap<QString, QString> permissions{
        {QStringLiteral("scope"),
         QStringLiteral("user_photos, friends_photos, read_stream, email, publish_actions, user_friends")}};
    return permissions;
}

FacebookLoginPage::FacebookLoginPage(QWidget* parent) : BasePage(parent), ProgressRing(new BusyRing)
{
    setObjectName(QStringLiteral("pageRoot"));
    ProgressRing->setObjectName(QStringLiteral("ProgressRing"));
    ProgressRing->setVisible(false);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addStretch();
    layout->addWidget(ProgressRing, 0, Qt::AlignCenter);
    layout->addStretch();
    SetPageContent(content);
    // Only the ring: the page stands for a sign-in that runs elsewhere.
    SetPageHeaderVisibility(false);
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Unloaded, this,
            &FacebookLoginPage::FacebookLoginPage_Unloaded);
}

void FacebookLoginPage::LoadState(LoadStateEventArgs&) { ProgressRing->setVisible(true); }

void FacebookLoginPage::FacebookLoginPage_Unloaded() { facebookSignInTokenSource.Cancel(); }

} // namespace Quorbel::Social
