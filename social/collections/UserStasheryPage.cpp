#include "social/collections/UserStasheryPage.h"
#include "texts/TextDirection.h"

#include "api/answers/FailureText.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "shell/widgets/ThemeIcon.h"
#include "social/collections/IStasheryEditor.h"
#include "social/collections/StasheryDataModel.h"
#include "social/people/CommunityPageSupport.h"
#include "social/profile/ProfileListDelegate.h"

#include "api/answers/ResponceHandler.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "core/async/FireAndForget.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/popups/ShowMessage.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoModelSource.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace Quorbel {

namespace {

using C = QuorbelRequestUrlConstructor;

// The owner comes as a whole user from a profile and as the collection's
// short user record from a photo's details.
std::shared_ptr<SimpleUser> TakeOwner(const QVariant& pipeName)
{
    if (pipeName.typeId() != QMetaType::QString || pipeName.toString().isEmpty())
        return nullptr;
    const IO::Pipe<> pipe(pipeName.toString());
    const std::any held = pipe.Any() ? pipe.Read() : std::any();
    pipe.Clear();
    if (const auto* user = std::any_cast<std::shared_ptr<User>>(&held))
        return *user;
    if (const auto* user = std::any_cast<std::shared_ptr<SimpleUser>>(&held))
        return *user;
    return nullptr;
}

} // namespace

QVariantMap UserStasheryPage::Parameters(std::shared_ptr<SimpleUser> owner, std::shared_ptr<StasheryItem> collection)
{
    const IO::Pipe<std::shared_ptr<SimpleUser>> ownerPipe(QStringLiteral("UserStasheryPage UserInfo"));
    const IO::Pipe<std::shared_ptr<StasheryItem>> collectionPipe(QStringLiteral("UserStasheryPage StasheryData"));
    ownerPipe.Clear();
    ownerPipe.Write(std::move(owner));
    collectionPipe.Clear();
    collectionPipe.Write(std::move(collection));
    return {{QStringLiteral("UserInfo"), ownerPipe.Name()}, {QStringLiteral("StasheryData"), collectionPipe.Name()}};
}

void UserStasheryPage::RegisterPageType()
{
    Platform::PageRegistry::Register<UserStasheryPage>(QString::fromLatin1(PageType));
}

double UserStasheryPage::ItemSizeFor(double width, double minItemSize)
{
    const double w = width - 4;
    const int n = static_cast<int>(std::trunc(w / (minItemSize + 4)));
    if (n <= 1)
        return w - 4;
    return (w - 4.0 * n) / n;
}

UserStasheryPage::UserStasheryPage(QWidget* parent) : BasePage(parent)
{
    setObjectName(QString::fromLatin1(PageType));
    SetPageHeaderVisibility(false);
    auto* const content = new QWidget(this);
    auto* const rows = new QVBoxLayout(content);
    auto* const header = new QHBoxLayout;
    txtTitle = CommunityPageSupport::TitleLabel(content);
    ownerButton = new QPushButton(content);
    ownerButton->setObjectName(QStringLiteral("ownerButton"));
    ButtonDressCheck::KeepWords(*ownerButton);
    ownerButton->setFlat(true);
    header->addWidget(txtTitle);
    header->addWidget(ownerButton);
    header->addStretch(1);
    CommandBar = new QWidget(content);
    CommandBar->setObjectName(QStringLiteral("CommandBar"));
    auto* const commands = new QHBoxLayout(CommandBar);
    commands->setContentsMargins(0, 0, 0, 0);
    editButton = new QPushButton(AppResources::gen_edit(), CommandBar);
    editButton->setObjectName(QStringLiteral("editButton"));
    deleteButton = new QPushButton(AppResources::gen_delete(), CommandBar);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    infoButton = new QPushButton(AppResources::gen_info(), CommandBar);
    infoButton->setObjectName(QStringLiteral("infoButton"));
    ThemeIcon::Dress(*editButton, QStringLiteral("edit-image"));
    ThemeIcon::Dress(*deleteButton, QStringLiteral("edit-delete"));
    ThemeIcon::Dress(*infoButton, QStringLiteral("help-contents"));
    for (QPushButton* const button : {editButton, deleteButton, infoButton})
        commands->addWidget(button);
    header->addWidget(CommandBar);
    rows->addLayout(header);

    CollectionView = new QListView(content);
    CollectionView->setObjectName(QStringLiteral("CollectionView"));
    CollectionView->setViewMode(QListView::IconMode);
    CollectionView->setResizeMode(QListView::Adjust);
    CollectionView->setMovement(QListView::Static);
    CollectionView->setSpacing(2);
    CollectionView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CollectionView->setItemDelegate(new ProfileListDelegate(CollectionView, [this] {
        ProfileItemSizes sizes;
        sizes.ItemsWidth = std::floor(itemSize);
        return sizes;
    }));
    CollectionView->viewport()->installEventFilter(this);
    rows->addWidget(CollectionView, 1);
    SetPageContent(content);

    connect(CollectionView, &QListView::clicked, this, &UserStasheryPage::ItemGridView_OnItemClick);
    connect(editButton, &QPushButton::clicked, this, [this] { FireAndForget(Edit_Click()); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { FireAndForget(Delete_Click()); });
    connect(infoButton, &QPushButton::clicked, this, [] { ShowMessage::ShowPopup(AppResources::stashery_saved_posts_info()); });
    connect(ownerButton, &QPushButton::clicked, this, &UserStasheryPage::OpenUserPage_OnClick);
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this,
            &UserStasheryPage::UserStasheryPage_Loaded);
}

UserStasheryPage::~UserStasheryPage() = default;

QString UserStasheryPage::StasheryTitle() const
{
    if (!collectionItem)
        return {};
    int count = collectionItem->photos_count();
    if (count == 0 && collectionItem->photos())
        count = static_cast<int>(collectionItem->photos()->size());
    return QStringLiteral("%1(%2)").arg(TextDirection::Isolated(collectionItem->title())).arg(count);
}

bool UserStasheryPage::IsSelfUser() const
{
    const std::shared_ptr<User> self = CommunityPageSupport::SignedInUser();
    return self && userInfo && userInfo->id() == self->id();
}

bool UserStasheryPage::IsServicesOwn() const
{
    const QString title = collectionItem ? collectionItem->title() : QString();
    return title == QLatin1String("Reposts") || title == QLatin1String("Memes") || title == QLatin1String("Stickers");
}

void UserStasheryPage::SetStasheryData(std::shared_ptr<StasheryItem> value)
{
    stasheryData = value;
    collectionItem = std::move(value);
    minItemSize = stasheryData && stasheryData->isStickerCollection() ? 110 : 140;
}

void UserStasheryPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = GetStateDictionary(e);
    userInfo = TakeOwner(parameters.value(QStringLiteral("UserInfo")));
    // A page restored at the next start finds no pipe of the last run: it
    // reads what it kept in its state.
    if (!userInfo)
        userInfo = CommunityPageSupport::TakeKeptRecord<SimpleUser>(parameters, QStringLiteral("UserInfo"));
    std::shared_ptr<StasheryItem> collection =
        CommunityPageSupport::TakeKeptRecord<StasheryItem>(parameters, QStringLiteral("StasheryData"));
    stasheryPipe = parameters.value(QStringLiteral("StasheryPipe")).toString();
    if (!collection) {
        restoredWithoutRecord = true;
        if (Platform::ElementLifetime::Of(this)->IsLoaded())
            QMetaObject::invokeMethod(this, &UserStasheryPage::UserStasheryPage_Loaded, Qt::QueuedConnection);
        return;
    }
    SetStasheryData(std::move(collection));
    txtTitle->setText(StasheryTitle());
    ownerButton->setText(userInfo ? userInfo->usernameShowXAml() : QString());
    CommandBar->setVisible(IsSelfUser());

    auto request = std::make_shared<RequestController>(&C::GetStreamsUrl, BaseRequestController::Type::Get);
    const QString& type = stasheryData->type;
    request->Parameters().Set(QStringLiteral("id"),
                              type.isEmpty() || !userInfo ? stasheryData->id() : userInfo->id());
    if (!type.isEmpty())
        request->Parameters().Set(QStringLiteral("type"), type);
    if (type == QLatin1String("saved_sticker"))
        request->Parameters().Set(QStringLiteral("include_user"), QStringLiteral("true"));
    delete model;
    model = new StasheryDataModel(std::move(request), this);
    connect(model, &Network::DataModel::NetworkDataModelBase::ItemsLoaded, this, &UserStasheryPage::ItemsLoaded);
    adapter = new Network::DataModel::DataModelPageAdapter(*model);
    BasePage::SetModel(adapter);
    model->Item = collectionItem;
    CollectionView->setModel(model);
    itemGridView_SizeChanged();
}

void UserStasheryPage::UserStasheryPage_Loaded()
{
    if (!restoredWithoutRecord)
        return;
    // The collection came in a pipe, which does not outlive the run.
    restoredWithoutRecord = false;
    CommunityPageSupport::GoBackLater(*this);
}

void UserStasheryPage::ItemsLoaded()
{
    if (model->Item)
        collectionItem = model->Item;
    txtTitle->setText(StasheryTitle());
}

void UserStasheryPage::SetIsRequesting(bool value)
{
    isRequesting = value;
    // A second delete, or a rename, while one runs would act on a
    // collection that may be gone.
    for (QPushButton* const button : {editButton, deleteButton})
        button->setEnabled(!value);
}

void UserStasheryPage::ItemGridView_OnItemClick(const QModelIndex& index)
{
    const auto photo = index.data(ProfileListDelegate::ItemRole).value<std::shared_ptr<Photo>>();
    if (!photo || !model)
        return;
    const std::shared_ptr<User> self = CommunityPageSupport::SignedInUser();
    const bool own = collectionItem && collectionItem->user() && self && collectionItem->user()->id() == self->id();
    if (own)
        PhotoBrowserPopup::Show(std::make_shared<PhotoModelSource>(model), photo, collectionItem->id());
    else
        PhotoBrowserPopup::Show(std::make_shared<PhotoModelSource>(model), photo);
}

QCoro::Task<void> UserStasheryPage::Edit_Click()
{
    const std::shared_ptr<IStasheryEditor> editor = IStasheryEditor::Current();
    if (isRequesting || IsServicesOwn() || !editor || !collectionItem)
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    auto editing = editor->Show(AppResources::profile_create_collection_title(), collectionItem);
    const std::shared_ptr<StasheryItem> edited = co_await editing;
    if (!alive.expired() && edited)
        txtTitle->setText(StasheryTitle());
}

QCoro::Task<void> UserStasheryPage::Delete_Click()
{
    if (isRequesting || IsServicesOwn() || !collectionItem)
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    auto asking = ConfirmActionPopup::Show(AppResources::sure_want_to_delete(), AppResources::gen_ok(),
                                           AppResources::gen_cancel());
    const bool confirmed = co_await asking;
    if (alive.expired() || !confirmed || isRequesting)
        co_return;
    const std::shared_ptr<StasheryItem> deleted = collectionItem;
    RequestController request(&C::GetRemoveSreamUrl, BaseRequestController::Type::Post);
    request.Parameters().Set(QStringLiteral("id"), deleted->id());
    SetIsRequesting(true);
    std::optional<HttpAnswer> answer;
    std::exception_ptr failure;
    try {
        auto sending = request.DoRequestAsync();
        answer = co_await sending;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (alive.expired())
        co_return;
    SetIsRequesting(false);
    if (!answer) {
        ShowMessage::ShowErrorMessage(FailureText::Of(failure));
        co_return;
    }
    const ResponceHandler<Responce> handler(*answer);
    if (handler.Error()) {
        ShowMessage::ShowErrorMessage(FailureText::Of(handler));
        co_return;
    }
    if (IUserSession* const session = IUserSession::Current())
        if (const std::shared_ptr<User> self = session->SignedInUser()) {
            self->set_Streams_count(self->Streams_count() - 1);
            session->StartSaveUserData(self);
        }
    ShowMessage::ShowPopup(AppResources::gen_success());
    if (!stasheryPipe.isEmpty())
        IO::Pipe<std::shared_ptr<StasheryItem>>(stasheryPipe).Write(deleted);
    if (Platform::Frame* const frame = get_PageFrame(); frame && frame->CanGoBack())
        frame->GoBack();
}

void UserStasheryPage::SaveState(SaveStateEventArgs& e)
{
    if (!stasheryData)
        return;
    if (keptCollectionPipe.isEmpty()) {
        static int next = 0;
        keptCollectionPipe = QStringLiteral("UserStasheryPage-%1 StasheryData").arg(++next);
        keptOwnerPipe = QStringLiteral("UserStasheryPage-%1 UserInfo").arg(next);
    }
    CommunityPageSupport::KeepRecord(e.PageState, QStringLiteral("StasheryData"), keptCollectionPipe, stasheryData);
    if (userInfo)
        CommunityPageSupport::KeepRecord(e.PageState, QStringLiteral("UserInfo"), keptOwnerPipe, userInfo);
}

void UserStasheryPage::OpenUserPage_OnClick()
{
    if (userInfo)
        CommunityPageSupport::NavigationFrame(*this)->Navigate(QStringLiteral("ProfilePageNew"),
                                                               QVariantMap{{QStringLiteral("UserId"), userInfo->id()}});
}

bool UserStasheryPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CollectionView->viewport() && event->type() == QEvent::Resize)
        itemGridView_SizeChanged();
    return BasePage::eventFilter(watched, event);
}

void UserStasheryPage::itemGridView_SizeChanged()
{
    // The grid's spacing takes 4 of each tile's share, as the margins of the
    // rule do.
    itemSize = ItemSizeFor(CollectionView->viewport()->width(), minItemSize);
    CollectionView->doItemsLayout();
}

} // namespace Quorbel
