#include "social/feed/MyNetworkPage.h"

#include "api/client/Merovant.h"
#include "api/lists/DataModelPageAdapter.h"
#include "api/requests/PagingRequestController.h"
#include "api/signin/ISignInGate.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/User.h"
#include "controls/layout/WrapPanel.h"
#include "controls/links/IActionLinkRouter.h"
#include "controls/network/NetworkErrorControl.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoModelSource.h"
#include "social/feed/ColumnRules.h"
#include "social/feed/MyNetworkDataModel.h"
#include "social/photos/PhotoTileList.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

std::shared_ptr<Merovant>& InstalledClient()
{
    static std::shared_ptr<Merovant> client;
    return client;
}

Merovant& Client() { return InstalledClient() ? *InstalledClient() : Merovant::Instance(); }

QFrame* Block(const QString& name)
{
    auto* block = new QFrame;
    block->setObjectName(name);
    block->setFrameShape(QFrame::StyledPanel);
    return block;
}

} // namespace

MyNetworkPage::MyNetworkPage()
    : MynetworkHeader(Block(QStringLiteral("MynetworkHeader"))),
      SignInButton(new QPushButton(QStringLiteral("Sign in"))), hashtagGridView(new QWidget),
      NetworkError(new NetworkErrorControl), GridEmptyState(Block(QStringLiteral("GridEmptyState"))),
      DiscoverArtistsBtn(new QPushButton(QStringLiteral("Discover artists"))),
      MyNetworkGridView(new PhotoTileList(true)), NotificationButton(new QPushButton(QStringLiteral("🔔")))
{
    setObjectName(PageType);
    SetPageTitle(QStringLiteral("My Network"));
    hashtagGridView->setObjectName(QStringLiteral("hashtagGridView"));
    MyNetworkGridView->setObjectName(QStringLiteral("MyNetworkGridView"));
    NotificationButton->setObjectName(QStringLiteral("NotificationButton"));
    SignInButton->setObjectName(QStringLiteral("SignInButton"));
    DiscoverArtistsBtn->setObjectName(QStringLiteral("DiscoverArtistsBtn"));

    auto* header = new QHBoxLayout(MynetworkHeader);
    auto* invitation = new QLabel(QStringLiteral("Sign in to see the photos of the people you follow."));
    invitation->setWordWrap(true);
    header->addWidget(invitation, 1);
    header->addWidget(SignInButton);
    new WrapPanel(hashtagGridView);
    auto* empty = new QVBoxLayout(GridEmptyState);
    empty->addWidget(new QLabel(QStringLiteral("Follow artists to fill your feed with their photos.")));
    empty->addWidget(DiscoverArtistsBtn, 0, Qt::AlignLeft);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MynetworkHeader);
    layout->addWidget(hashtagGridView);
    layout->addWidget(NetworkError);
    layout->addWidget(GridEmptyState);
    layout->addWidget(MyNetworkGridView, 1);
    SetPageContent(content);
    SetPageTitleContent(NotificationButton);
    GridEmptyState->setVisible(false);
    hashtagGridView->setVisible(false);
    MynetworkHeader->setVisible(!IsSignedIn());

    connect(MyNetworkGridView, &PhotoTileList::ViewportWidthChanged, this,
            [this](int width) { MyNetworkGridView->SetTileSize(ColumnRules::FeedCard(width)); });
    connect(MyNetworkGridView, &PhotoTileList::PhotoClicked, this, &MyNetworkPage::OpenPhoto);
    connect(MyNetworkGridView, &RefreshableListView::RefreshRequested, this, [this] { Refresh(); });
    connect(MyNetworkGridView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { GoToTopScrollViewer_ViewChanged(MyNetworkGridView); });
    connect(NotificationButton, &QPushButton::clicked, this, [this] {
        if (handlers.NotificationButtonClicked)
            handlers.NotificationButtonClicked();
    });
    connect(SignInButton, &QPushButton::clicked, this, [] {
        if (const auto gate = ISignInGate::Current())
            FireAndForget(gate->SignUp(false));
    });
    connect(DiscoverArtistsBtn, &QPushButton::clicked, this, [this] {
        if (Platform::Frame* frame = get_PageFrame(); frame && Platform::PageRegistry::IsRegistered(FindFriendsPageType))
            frame->Navigate(FindFriendsPageType);
    });
    connect(&Client(), &Merovant::OnLogIn, this, &MyNetworkPage::Instance_OnLogIn);
    connect(&Client(), &Merovant::OnLogOut, this, &MyNetworkPage::Instance_OnLogOut);
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this,
            &MyNetworkPage::MyNetworkPage_Loaded);
}

MyNetworkPage::~MyNetworkPage()
{
    SetModel(nullptr);
}

void MyNetworkPage::RegisterPageType()
{
    Platform::PageRegistry::Register<MyNetworkPage>(PageType);
}

void MyNetworkPage::SetClient(std::shared_ptr<Merovant> client)
{
    InstalledClient() = std::move(client);
}

bool MyNetworkPage::IsSignedIn() const
{
    return Client().IsRegistered();
}

void MyNetworkPage::MyNetworkPage_Loaded()
{
    if (isFirstOpen) {
        ShowFollowingOrFeatured();
        isFirstOpen = false;
    } else {
        GenerateHashtags();
    }
}

void MyNetworkPage::ShowFollowingOrFeatured()
{
    if (feed && isFollowingTabSelected)
        return;
    GridEmptyState->setVisible(false);
    isFollowingTabSelected = true;
    auto request = std::make_shared<PagingRequestController>(&QuorbelRequestUrlConstructor::MyNetworkRelevant,
                                                             BaseRequestController::Type::Get);
    request->SetPageSize(PageSize);
    request->PageSizeKey = QStringLiteral("limit");
    request->OffestKey = QStringLiteral("offset");
    const auto type = IsSignedIn() ? MyNetworkDataModel::AnswerType::NetworkCards
                                   : MyNetworkDataModel::AnswerType::PhotoList;
    DropFeed();
    feed = std::make_unique<MyNetworkDataModel>(std::move(request), type);
    feed->SetIsNoDataHandeled(true);
    connect(feed.get(), &MyNetworkDataModel::ItemsLoaded, this, &MyNetworkPage::NetworkItemsLoaded);
    connect(feed.get(), &MyNetworkDataModel::NetworkErrorOccurred, this, &MyNetworkPage::NetworkErrorHandler);
    connect(feed.get(), &MyNetworkDataModel::NetworkOccurred, this, &MyNetworkPage::ItemsLoadedHandler);
    SetModel(new Network::DataModel::DataModelPageAdapter(*feed));
    NetworkError->set_Model(feed.get());
    MyNetworkGridView->setModel(feed.get());
    // The first page is asked for at once, whether or not the list is on
    // screen yet.
    feed->fetchMore({});
}

void MyNetworkPage::DropFeed()
{
    if (!feed)
        return;
    NetworkError->set_Model(nullptr);
    MyNetworkGridView->setModel(nullptr);
    SetModel(nullptr);
    feed.reset();
    refreshing = false;
}

void MyNetworkPage::GenerateHashtags()
{
    const std::shared_ptr<User> user = IsSignedIn() ? Client().GetCurrentUser() : nullptr;
    if (!user || !user->Tags())
        return;
    ShowChips(palette.Chips(*user->Tags()));
}

void MyNetworkPage::ShowChips(const QList<HashtagChip>& value)
{
    chips = value;
    for (QPushButton* old : hashtagGridView->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        delete old;
    for (const HashtagChip& chip : chips) {
        auto* button = new QPushButton(chip.hashtag, hashtagGridView);
        button->setObjectName(QStringLiteral("HashtagChip"));
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 12px; "
                                             "padding: 4px 12px; }")
                                  .arg(chip.color));
        hashtagGridView->layout()->addWidget(button);
        const QString action = chip.action;
        connect(button, &QPushButton::clicked, this, [this, action] {
            if (IActionLinkRouter* router = IActionLinkRouter::Current())
                router->Navigate(get_PageFrame(), action, QString(), nullptr);
        });
    }
    hashtagGridView->setVisible(!chips.isEmpty());
}

void MyNetworkPage::NetworkItemsLoaded()
{
    GridEmptyState->setVisible(feed && feed->rowCount() == 0);
    if (!isModelLoaded) {
        isModelLoaded = true;
        GenerateHashtags();
    }
}

void MyNetworkPage::ItemsLoadedHandler()
{
    MynetworkHeader->setVisible(!IsSignedIn());
}

void MyNetworkPage::NetworkErrorHandler()
{
    MynetworkHeader->setVisible(false);
}

void MyNetworkPage::Instance_OnLogIn()
{
    DropFeed();
    ShowChips({});
    MynetworkHeader->setVisible(false);
    GridEmptyState->setVisible(false);
    ShowFollowingOrFeatured();
}

void MyNetworkPage::Instance_OnLogOut()
{
    DropFeed();
    ShowChips({});
    MynetworkHeader->setVisible(true);
    ShowFollowingOrFeatured();
}

void MyNetworkPage::SetNotifications(int ownCount, int followingCount)
{
    QString text = QStringLiteral("🔔");
    if (ownCount > 0)
        text += QLatin1Char(' ') + (ownCount >= 100 ? QStringLiteral("99+") : QString::number(ownCount));
    else if (followingCount > 0)
        text += QStringLiteral(" •");
    NotificationButton->setText(text);
}

void MyNetworkPage::Refresh()
{
    if (!feed || refreshing)
        return;
    refreshing = true;
    FireAndForget([](QPointer<MyNetworkPage> page, MyNetworkDataModel* model) -> QCoro::Task<void> {
        auto refresh = model->Refresh();
        co_await refresh;
        if (page)
            page->refreshing = false;
    }(this, feed.get()));
}

bool MyNetworkPage::IsScrollOnTop() const
{
    return MyNetworkGridView->verticalScrollBar()->value() == 0;
}

void MyNetworkPage::ScrollToTop()
{
    MyNetworkGridView->verticalScrollBar()->setValue(0);
}

void MyNetworkPage::OpenPhoto(const std::shared_ptr<Photo>& photo)
{
    if (feed && photo)
        PhotoBrowserPopup::Show(std::make_shared<PhotoModelSource>(feed.get()), photo);
}

} // namespace Quorbel
