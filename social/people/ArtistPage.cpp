/*
 * Shows a titled, paged list of users of one type and turns clicks on its rows into a photo popup,
 * a follow or a profile. LoadState builds the request from the navigation parameters and hands one
 * model to both the base page, through an adapter, and the list view. The row delegate draws the
 * rows and also says what a click hit, so eventFilter only has to choose the action. A follow runs
 * as a coroutine that may outlast the page, which the lifetime member lets it notice.
 */
#include "social/people/ArtistPage.h"
#include "texts/TextDirection.h"

#include "social/people/ArtistListModel.h"
#include "social/people/ArtistRowDelegate.h"
#include "social/people/CommunityPageSupport.h"
#include "social/people/PeopleRowDelegate.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "shell/widgets/GoToTopButton.h"
#include "api/records/community/ArtistItem.h"
#include "api/requests/PagingRequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoListSource.h"

#include <QLabel>
#include <QListView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Quorbel {

void ArtistPage::RegisterPageType() { Platform::PageRegistry::Register<ArtistPage>(QString::fromLatin1(PageType)); }

ArtistPage::ArtistPage(QWidget* parent) : BasePage(parent)
{
    setObjectName(QString::fromLatin1(PageType));
    SetPageHeaderVisibility(false);
    auto* const content = new QWidget(this);
    auto* const rows = new QVBoxLayout(content);
    txtTitle = CommunityPageSupport::TitleLabel(content);
    rows->addWidget(txtTitle);
    mainView = PeopleRowDelegate::NewList(content, this);
    rowDelegate = new ArtistRowDelegate(mainView);
    mainView->setItemDelegate(rowDelegate);
    // Rows with photos are taller than those without.
    mainView->setUniformItemSizes(false);
    mainView->setContentsMargins(4, 0, 0, 0);
    rows->addWidget(mainView, 1);
    BtnBorder = new GoToTopButton;
    BtnBorder->setObjectName(QStringLiteral("BtnBorder"));
    BtnBorder->FloatOver(mainView);
    // The scroll handler is inherited; the button itself is shown or hidden in the
    // SetGoToTopButtonState override.
    connect(mainView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { GoToTopScrollViewer_ViewChanged(mainView); });
    connect(BtnBorder, &GoToTopButton::OnGototopCLicked, this, [this] { BtnTop_Click(); });
    SetPageContent(content);
    sizes = ArtistPageSizes::ForWidth(width());
}

ArtistPage::~ArtistPage() = default;

// Missing parameters turn into empty strings: without "UserType" the request still carries an
// empty "type". The page title is read back from the label, so both show the same text.
void ArtistPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = GetStateDictionary(e);
    UserType = parameters.value(QStringLiteral("UserType")).toString();
    txtTitle->setText(TextDirection::WithoutControls(parameters.value(QStringLiteral("ArtistPageTitle")).toString()));
    SetPageTitle(txtTitle->text());
    auto request = std::make_shared<PagingRequestController>(&QuorbelRequestUrlConstructor::GetUsersByType,
                                                             BaseRequestController::Type::Get);
    request->Parameters().Set(QStringLiteral("type"), UserType);
    request->SetPageSize(PageSize);
    request->PageSizeKey = QStringLiteral("limit");
    request->OffestKey = QStringLiteral("offset");
    // On the first load this deletes null, which does nothing. On a later one the previous model
    // goes before a new one takes its place in the adapter and the view.
    delete dataModel;
    dataModel = new ArtistListModel(std::move(request), this);
    adapter = new Network::DataModel::DataModelPageAdapter(*dataModel);
    SetModel(adapter);
    mainView->setModel(dataModel);
}

void ArtistPage::SetGoToTopButtonState(bool visible)
{
    BtnBorder->setVisible(visible);
}

void ArtistPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    sizes = ArtistPageSizes::ForWidth(event->size().width());
    // The rows' heights follow the photo cells.
    mainView->doItemsLayout();
}

// The event is passed on to the base class whether or not it was a click on a row.
bool ArtistPage::eventFilter(QObject* watched, QEvent* event)
{
    if (const ArtistRowDelegate::Click click = rowDelegate->ClickAt(mainView, watched, event); click.user) {
        // A photo wins over the button, and the rest of the row opens the profile. ClickAt counts
        // only cells that have a photo, so the index is within Photos.
        if (click.photo >= 0)
            PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(*click.user->Photos),
                                    click.user->Photos->at(click.photo));
        else if (click.onButton)
            FireAndForget(FollowUserButton_Click(click.user));
        else
            FireAndForget(CommunityPageSupport::OpenProfileWhenSignedIn(this, click.user->id()));
    }
    return BasePage::eventFilter(watched, event);
}

QCoro::Task<void> ArtistPage::FollowUserButton_Click(std::shared_ptr<ArtistItem> user)
{
    if (!dataModel)
        co_return;
    // Off the list at once, as the follow takes its time.
    const int index = dataModel->Remove(user);
    // The member is destroyed with the page, so the weak pointer expires then, and nothing of the
    // page may be read after the await before it is checked.
    const std::weak_ptr<const int> alive = lifetime;
    auto following = CommunityPageSupport::FollowTelling(user, true);
    co_await following;
    // A user who was not listed (index -1) is not inserted, and an unknown follow state counts as
    // not followed, so the user comes back.
    if (!alive.expired() && index >= 0 && !user->Is_follow().value_or(false))
        dataModel->Insert(index, user);
}

} // namespace Quorbel
