#include "social/people/WhoToFollowPage.h"

#include "social/people/ArtistListModel.h"
#include "social/people/CommunityPageSupport.h"
#include "social/people/PeopleRowDelegate.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "api/records/community/ArtistItem.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "texts/AppResources.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace Quorbel {

void WhoToFollowPage::RegisterPageType()
{
    Platform::PageRegistry::Register<WhoToFollowPage>(QString::fromLatin1(PageType));
}

WhoToFollowPage::WhoToFollowPage(QWidget* parent) : BasePage(parent)
{
    setObjectName(QString::fromLatin1(PageType));
    SetPageHeaderVisibility(false);
    auto* const content = new QWidget(this);
    auto* const rows = new QVBoxLayout(content);
    txtTitle = CommunityPageSupport::TitleLabel(content);
    txtTitle->setText(AppResources::si_ui_profile_find_friends_suggested());
    SetPageTitle(txtTitle->text());
    rows->addWidget(txtTitle);
    mainView = PeopleRowDelegate::NewList(content, this);
    mainView->setContentsMargins(4, 0, 0, 0);
    rows->addWidget(mainView, 1);
    SetPageContent(content);
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this,
            &WhoToFollowPage::WhoToFollowPage_Loaded);
}

WhoToFollowPage::~WhoToFollowPage() = default;

void WhoToFollowPage::WhoToFollowPage_Loaded()
{
    // Built once; coming back to a kept page shows the rows it had.
    if (dataModel)
        return;
    dataModel = ArtistListModel::Suggestions(this);
    mainView->setModel(dataModel);
    SetModel(new Network::DataModel::DataModelPageAdapter(*dataModel));
}

bool WhoToFollowPage::eventFilter(QObject* watched, QEvent* event)
{
    if (const auto click = PeopleRowDelegate::ArtistClicked(mainView, watched, event); click.User) {
        if (click.OnButton)
            FireAndForget(CommunityPageSupport::ToggleFollow(click.User, mainView->viewport()));
        else if (Platform::Frame* const frame = get_PageFrame())
            frame->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), click.User->id()}});
    }
    return BasePage::eventFilter(watched, event);
}

} // namespace Quorbel
