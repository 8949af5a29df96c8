#include "social/profile/ProfilePageNew.h"
#include "texts/TextDirection.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "social/collections/IStasheryEditor.h"
#include "social/collections/StasheryListModel.h"
#include "social/people/CommunityPageSupport.h"
#include "social/profile/ProfileListDelegate.h"
#include "social/profile/ProfileSettingsChanges.h"
#include "social/profile/UploadDataManager.h"
#include "social/profile/UserConverterFunctions.h"

#include "api/actions/SignInCheck.h"
#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/answers/UnexpectedRecordException.h"
#include "api/client/Merovant.h"
#include "api/lists/DataModelCollection.h"
#include "api/lists/SingleRequestState.h"
#include "controls/network/NetworkErrorControl.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "controls/ads/AdvertisingManager.h"
#include "platform/ads/AdControl.h"
#include "api/records/common/LocalizedText.h"
#include "api/records/community/Photo.h"
#include "api/records/community/ProfilePhotoDataModel.h"
#include "api/records/community/StasheryItem.h"
#include "api/records/editor/ToolItem.h"
#include "api/requests/IRequestSession.h"
#include "api/requests/PagingRequestController.h"
#include "api/requests/RequestController.h"
#include "api/requests/RequestSettings.h"
#include "api/signin/ISignInGate.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/User.h"
#include "controls/lists/RefreshableListView.h"
#include "controls/popups/ChoosePicNew.h"
#include "core/async/FireAndForget.h"
#include "core/net/ImageDownloader.h"
#include "core/pipes/PipeManager.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/window/AppModel.h"
#include "shell/window/CoreFrame.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "shell/widgets/GoToTopButton.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/widgets/VectorResource.h"
#include "shell/popups/ShowMessage.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoListSource.h"
#include "social/browser/PhotoModelSource.h"
#include "social/outside/BusyRing.h"
#include "social/share/ForcedShareToQuorbelPopup.h"
#include "social/profile/UserPhotoWithDetailsPopup.h"
#include "texts/AppResources.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace {
Q_LOGGING_CATEGORY(lcProfilePageNewCaught, "quorbel.social.profile")
} // namespace

namespace Quorbel {

namespace {

using C = QuorbelRequestUrlConstructor;

// The followed state's label colour.
const QColor FollowingColor(255, 53, 145);

// The label is made only for a text that is not empty, so a caller that wants to fill it later has
// to pass at least a space. The panel starts hidden and its owner shows it.
QWidget* Panel(const QString& name, QWidget* parent, const QString& text = {})
{
    auto* const panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* const rows = new QVBoxLayout(panel);
    if (!text.isEmpty()) {
        auto* const label = new QLabel(text, panel);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        rows->addWidget(label);
    }
    panel->hide();
    return panel;
}

QPushButton* Button(const QString& text, const QString& name, QWidget* parent)
{
    auto* const button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// The follow buttons' looks come from the program's style sheets; these are
// the page's own stand-ins when the program's look does not name them.
QString StyleSheetFor(const QString& key)
{
    // A sheet held as a property of the application under the key's name wins. Without one,
    // FollowBtnStyle gets the outlined look and any other key the filled one.
    const QVariant held = qApp->property(key.toLatin1().constData());
    if (held.isValid())
        return held.toString();
    if (key == QLatin1String("FollowBtnStyle"))
        return QStringLiteral("QPushButton { border: 1px solid #FF3591; border-radius: 4px; padding: 4px 12px; }");
    return QStringLiteral("QPushButton { background: #FF3591; border-radius: 4px; padding: 4px 12px; }");
}

} // namespace

void ProfilePageNew::RegisterPageType()
{
    Platform::PageRegistry::Register<ProfilePageNew>(QString::fromLatin1(PageType));
}

std::shared_ptr<Merovant> ProfilePageNew::Client()
{
    // Null when there is no current session or it is not a Merovant, so callers test the result
    // before they use it.
    return std::dynamic_pointer_cast<Merovant>(std::const_pointer_cast<IRequestSession>(IRequestSession::Current()));
}

std::shared_ptr<User> ProfilePageNew::SignedInUser() { return CommunityPageSupport::SignedInUser(); }

// The order matters here: userState must exist before BuildMiddleStates hands it to the error
// control, the widgets before ConnectHandlers connects them, and mainView before its viewport gets
// the event filter. No tab is checked and neither the posts nor the collections model is made yet;
// both wait for the Loaded handler.
ProfilePageNew::ProfilePageNew(QWidget* parent) : BasePage(parent)
{
    setObjectName(QString::fromLatin1(PageType));
    SetPageHeaderVisibility(false);
    userState = new SingleRequestState([this] { FireAndForget(RetryUser()); }, this);
    emptyModel = new Network::DataModel::DataModelCollection(this);
    emptyAdapter = new Network::DataModel::DataModelPageAdapter(*emptyModel);
    // The page has an empty model from the start; rb_Checked replaces it once a tab has a model of
    // its own.
    SetModel(emptyAdapter);

    // The ad columns either side of the middle, which holds the cover, the
    // header, the tabs and the list, top to bottom.
    auto* const content = new QWidget(this);
    auto* const columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    BuildAdColumns(content);
    auto* const middle = new QWidget(content);
    auto* const rows = new QVBoxLayout(middle);
    rows->setContentsMargins(8, 8, 8, 0);
    rows->addWidget(BuildCover(middle));
    rows->addWidget(BuildHeader(middle));
    rows->addLayout(BuildTabs(middle));
    rows->addWidget(BuildPostsTab(middle));
    rows->addWidget(BuildCollectionsTab(middle));
    rows->addWidget(BuildList(middle), 1);
    BuildMiddleStates(middle, *rows);
    columns->addWidget(adSectionLeft);
    columns->addWidget(middle, 1);
    columns->addWidget(adSectionRight);
    SetPageContent(content);

    ConnectHandlers();
    mainView->viewport()->installEventFilter(this);
    LayoutGrid_SizeChanged();
    // The header, the stored record among it, stays in sight and in reach
    // while the list loads or when it fails.
    KeepListStatesOver(*listHolder);
}

void ProfilePageNew::BuildAdColumns(QWidget* content)
{
    adSectionLeft = new QWidget(content);
    adSectionLeft->setObjectName(QStringLiteral("adSectionLeft"));
    adSectionRight = new QWidget(content);
    adSectionRight->setObjectName(QStringLiteral("adSectionRight"));
    // Both columns start hidden and get a layout, which PlaceSideAds later puts a banner in;
    // UpdateAdColumns shows a column only when its banner holds an ad.
    for (QWidget* const column : {adSectionLeft, adSectionRight}) {
        auto* const holder = new QVBoxLayout(column);
        holder->setContentsMargins(0, 0, 0, 0);
        column->hide();
    }
}

QWidget* ProfilePageNew::BuildCover(QWidget* middle)
{
    // The cover over the header; nothing while the user has none.
    coverImage = new QLabel(middle);
    coverImage->setObjectName(QStringLiteral("coverImage"));
    coverImage->setFixedHeight(CoverHeight);
    // Ignored across: a label otherwise asks for its pixmap's width, and a wide cover would then
    // keep the page from getting narrower.
    coverImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    coverImage->setAlignment(Qt::AlignCenter);
    coverImage->hide();
    // The filter lets the cover be cut anew whenever the strip changes its size.
    coverImage->installEventFilter(this);
    return coverImage;
}

QWidget* ProfilePageNew::BuildHeader(QWidget* middle)
{
    // Avatar and names with the counts under them, then the actions.
    auto* const header = new QWidget(middle);
    header->setObjectName(QStringLiteral("ProfileHeader"));
    profileHeader = header;
    auto* const headerRow = new QHBoxLayout(header);
    headerRow->addWidget(BuildAvatar(header));
    headerRow->addLayout(BuildNamesAndCounts(header), 1);
    headerRow->addWidget(BuildFollowButton(header));
    btnDiscover = Button(AppResources::social_find_friends(), QStringLiteral("btnDiscover"), header);
    ThemeIcon::Dress(*btnDiscover, QStringLiteral("list-add-user"));
    btnDiscover->hide();
    headerRow->addWidget(btnDiscover);
    headerRow->addWidget(BuildOwnProfileActions(header));
    headerRow->addWidget(BuildMoreActions(header));
    return header;
}

QWidget* ProfilePageNew::BuildAvatar(QWidget* header)
{
    userPhoto = Button({}, QStringLiteral("userPhoto"), header);
    // The sizes are read once, as the page is built: the default avatar of 100 gives a button of
    // 100x100 with an icon of 92x92.
    userPhoto->setFixedSize(static_cast<int>(sizes.AvatarSize), static_cast<int>(sizes.AvatarSize));
    userPhoto->setIconSize(userPhoto->size() - QSize(8, 8));
    // A person's outline until the user's own picture has come, and where
    // the user has none.
    ThemeIcon::Dress(*userPhoto, QStringLiteral("user-identity"), {}, AppResources::gen_profile());
    // The picture alone shows no words: the tip names it, for screen readers too.
    userPhoto->setToolTip(AppResources::profile_photo());
    return userPhoto;
}

QLayout* ProfilePageNew::BuildNamesAndCounts(QWidget* header)
{
    auto* const names = new QVBoxLayout;
    txtName = new QLabel(header);
    txtName->setObjectName(QStringLiteral("txtName"));
    // Names are the users' own words. A label left to guess the format would render a name that
    // looks like markup instead of showing it as written.
    txtName->setTextFormat(Qt::PlainText);
    QFont nameFont = txtName->font();
    // Relative to the inherited font, so a 10 point font gives a 14 point name.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
    nameFont.setBold(true);
    txtName->setFont(nameFont);
    txtUsername = new QLabel(header);
    txtUsername->setObjectName(QStringLiteral("txtUsername"));
    txtUsername->setTextFormat(Qt::PlainText);
    names->addWidget(txtName);
    names->addWidget(txtUsername);
    auto* const counts = new QHBoxLayout;
    toFollowers = Button({}, QStringLiteral("toFollowers"), header);
    toFollowing = Button({}, QStringLiteral("toFollowing"), header);
    // The buttons are made without text; ShowHeader writes the counts into them once a real record
    // is there.
    ButtonDressCheck::KeepWords(*toFollowers);
    ButtonDressCheck::KeepWords(*toFollowing);
    toFollowers->setFlat(true);
    toFollowing->setFlat(true);
    counts->addWidget(toFollowers);
    counts->addWidget(toFollowing);
    counts->addStretch(1);
    names->addLayout(counts);
    return names;
}

QWidget* ProfilePageNew::BuildFollowButton(QWidget* header)
{
    // Its icon and label change with the followed state (ApplyFollowLook).
    btnFollow = Button({}, QStringLiteral("btnFollow"), header);
    auto* const followGrid = new QHBoxLayout(btnFollow);
    followGrid->setContentsMargins(10, 2, 10, 2);
    followIcon = new VectorResource(btnFollow);
    followIcon->setFixedSize(18, 18);
    followText = new QLabel(btnFollow);
    followText->setObjectName(QStringLiteral("followText"));
    // The label lies over the button and would take the clicks meant for it; transparent to the
    // mouse, it lets them through.
    followText->setAttribute(Qt::WA_TransparentForMouseEvents);
    followGrid->addWidget(followIcon);
    followGrid->addWidget(followText);
    btnFollow->setMinimumSize(130, 34);
    btnFollow->hide();
    return btnFollow;
}

QWidget* ProfilePageNew::BuildOwnProfileActions(QWidget* header)
{
    // Shown on the signed-in user's own profile only.
    ownProfileElement = new QWidget(header);
    ownProfileElement->setObjectName(QStringLiteral("ownProfileElement"));
    auto* const ownRow = new QHBoxLayout(ownProfileElement);
    ownRow->setContentsMargins(0, 0, 0, 0);
    btnCutOut = Button(AppResources::tool_cutout(), QStringLiteral("btnCutOut"), ownProfileElement);
    ThemeIcon::Dress(*btnCutOut, QStringLiteral("edit-cut"));
    ownRow->addWidget(btnCutOut);
    btnCover = Button(AppResources::collage_fb_cover(), QStringLiteral("btnCover"), ownProfileElement);
    ThemeIcon::Dress(*btnCover, QStringLiteral("insert-image"));
    coverFlyout = new QMenu(btnCover);
    coverFlyout->setObjectName(QStringLiteral("coverFlyout"));
    choosePhotoItemCover = coverFlyout->addAction(AppResources::title_choose_photo());
    choosePhotoItemCover->setObjectName(QStringLiteral("choosePhotoItemCover"));
    // ShowCover enables this entry only while the user has a cover to remove.
    removeItemCover = coverFlyout->addAction(AppResources::gen_remove());
    removeItemCover->setObjectName(QStringLiteral("removeItemCover"));
    ownRow->addWidget(btnCover);
    ownProfileElement->hide();
    return ownProfileElement;
}

QWidget* ProfilePageNew::BuildMoreActions(QWidget* header)
{
    btnMoreActions = Button(QString(), QStringLiteral("btnMoreActions"), header);
    // The icon says what the glyph said.
    ThemeIcon::Dress(*btnMoreActions, QStringLiteral("overflow-menu"), {}, AppResources::gen_more());
    // Every entry starts hidden; btnMoreActions_Click shows those that fit
    // the user shown.
    moreActionsFlyout = new QMenu(btnMoreActions);
    moreActionsFlyout->setObjectName(QStringLiteral("moreActionsFlyout"));
    const auto item = [this](const QString& text, const QString& name) {
        QAction* const action = moreActionsFlyout->addAction(text);
        action->setObjectName(name);
        action->setVisible(false);
        return action;
    };
    uploadPhotoItem = item(AppResources::profile_upload_photo(), QStringLiteral("uploadPhotoItem"));
    blockUserItem = item(AppResources::gen_block_user(), QStringLiteral("blockUserItem"));
    shareProfileItem = item(AppResources::txt_copy_user(), QStringLiteral("shareProfileItem"));
    editProfileItem = item(AppResources::profile_setting_edit_profile(), QStringLiteral("editProfileItem"));
    settingsItem = item(AppResources::button_settings(), QStringLiteral("settingsItem"));
    logoutItem = item(AppResources::gen_logout(), QStringLiteral("logoutItem"));
    return btnMoreActions;
}

QLayout* ProfilePageNew::BuildTabs(QWidget* middle)
{
    // One list under both tabs: the checked one says what it shows.
    auto* const tabs = new QHBoxLayout;
    rbPosts = new QRadioButton(middle);
    rbPosts->setObjectName(QStringLiteral("rbPosts"));
    rbSaved = new QRadioButton(AppResources::profile_saved(), middle);
    // The text holds a "%s" for the number; zero stands there until ShowHeader puts in the user's
    // count.
    rbPosts->setText(QString(AppResources::profile_posts_number()).replace(QLatin1String("%s"), QStringLiteral("0")));
    rbSaved->setObjectName(QStringLiteral("rbSaved"));
    // The group makes the tabs exclusive: checking one unchecks the other and both send toggled.
    // ConnectHandlers therefore acts only on the tab that was turned on, or a switch would call
    // rb_Checked for the tab being left as well.
    auto* const tabGroup = new QButtonGroup(this);
    tabGroup->addButton(rbPosts);
    tabGroup->addButton(rbSaved);
    tabs->addWidget(rbPosts);
    tabs->addWidget(rbSaved);
    tabs->addStretch(1);
    return tabs;
}

QWidget* ProfilePageNew::BuildPostsTab(QWidget* middle)
{
    // Over the posts: the stickers strip and the empty states.
    PhotoTabGrid = new QWidget(middle);
    PhotoTabGrid->setObjectName(QStringLiteral("PhotoTabGrid"));
    auto* const photoTab = new QVBoxLayout(PhotoTabGrid);
    photoTab->setContentsMargins(0, 0, 0, 0);
    stickersStrip = new QWidget(PhotoTabGrid);
    stickersStrip->setObjectName(QStringLiteral("stickersStrip"));
    auto* const stickerRow = new QHBoxLayout(stickersStrip);
    stickerRow->setContentsMargins(0, 0, 0, 4);
    // ShowStickers inserts its items before this stretch, so they stay together at the start of
    // the row with the button at its end. It also relies on this layout being a QHBoxLayout.
    stickerRow->addStretch(1);
    seeAllStickers = Button(LocalizedText("gen_see_all", "See all"), QStringLiteral("seeAllStickers"), stickersStrip);
    seeAllStickers->setFlat(true);
    stickerRow->addWidget(seeAllStickers);
    stickersStrip->hide();
    photoTab->addWidget(stickersStrip);
    emptyPosts = Panel(QStringLiteral("emptyPosts"), PhotoTabGrid);
    noPostsSelf = Panel(QStringLiteral("noPostsSelf"), emptyPosts, AppResources::profile_edit_share_images());
    // The space makes Panel create the label. With an empty text there would be none, and
    // findChild below would return null. SetUserInfo writes the real sentence.
    noPostsOther = Panel(QStringLiteral("noPostsOther"), emptyPosts, QStringLiteral(" "));
    txtNoPostsOther = noPostsOther->findChild<QLabel*>();
    txtNoPostsOther->setObjectName(QStringLiteral("txtNoPostsOther"));
    emptyPosts->layout()->addWidget(noPostsSelf);
    emptyPosts->layout()->addWidget(noPostsOther);
    photoTab->addWidget(emptyPosts);
    return PhotoTabGrid;
}

QWidget* ProfilePageNew::BuildCollectionsTab(QWidget* middle)
{
    // Over the collections: the empty state and, on one's own profile, the
    // button that makes a new collection.
    StasheryTabGrid = new QWidget(middle);
    StasheryTabGrid->setObjectName(QStringLiteral("StasheryTabGrid"));
    auto* const stasheryTab = new QVBoxLayout(StasheryTabGrid);
    stasheryTab->setContentsMargins(0, 0, 0, 0);
    // A space again, so that there is a label to find; SetUserInfo fills it.
    StasheryNoDataGrid = Panel(QStringLiteral("StasheryNoDataGrid"), StasheryTabGrid, QStringLiteral(" "));
    txtNoSaved = StasheryNoDataGrid->findChild<QLabel*>();
    txtNoSaved->setObjectName(QStringLiteral("txtNoSaved"));
    ownCollectionsElement = Panel(QStringLiteral("ownCollectionsElement"), StasheryTabGrid);
    CreateNewStasherybtn = Button(AppResources::profile_create_collection_title(),
                                  QStringLiteral("CreateNewStasherybtn"), ownCollectionsElement);
    ThemeIcon::Dress(*CreateNewStasherybtn, QStringLiteral("list-add"));
    ownCollectionsElement->layout()->addWidget(CreateNewStasherybtn);
    stasheryTab->addWidget(StasheryNoDataGrid);
    stasheryTab->addWidget(ownCollectionsElement);
    // The posts tab is the first one shown, so this part waits for rb_Checked.
    StasheryTabGrid->hide();
    return StasheryTabGrid;
}

QWidget* ProfilePageNew::BuildList(QWidget* middle)
{
    // The list lies in a plain holder that the loading veil and the failure
    // bar lie over: what they cover is then left out for screen readers with
    // the holder, which a list view cannot say of itself.
    listHolder = new QWidget(middle);
    listHolder->setObjectName(QStringLiteral("listHolder"));
    auto* const holds = new QVBoxLayout(listHolder);
    holds->setContentsMargins(0, 0, 0, 0);
    mainView = new RefreshableListView(listHolder);
    holds->addWidget(mainView);
    mainView->setObjectName(QStringLiteral("mainView"));
    mainView->setViewMode(QListView::IconMode);
    mainView->setResizeMode(QListView::Adjust);
    mainView->setMovement(QListView::Static);
    mainView->setSpacing(0);
    // A scroll bar that came and went would narrow the list under its last
    // column, which then wraps.
    mainView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The delegate gets a function and not a copy: LayoutGrid_SizeChanged changes the sizes with
    // the width, and the delegate has to measure with the current ones.
    mainView->setItemDelegate(new ProfileListDelegate(mainView, [this] { return sizes; }));
    BtnBorder = new GoToTopButton;
    BtnBorder->setObjectName(QStringLiteral("BtnBorder"));
    BtnBorder->FloatOver(listHolder);
    connect(BtnBorder, &GoToTopButton::OnGototopCLicked, this, [this] { BtnTop_Click(); });
    return listHolder;
}

void ProfilePageNew::BuildMiddleStates(QWidget* middle, QVBoxLayout& rows)
{
    // Over the whole middle: the reload ring and the not-found state.
    ProgressRingCtrl = new Social::BusyRing(middle);
    ProgressRingCtrl->setObjectName(QStringLiteral("ProgressRingCtrl"));
    ProgressRingCtrl->hide();
    // Three things can stand in the middle besides the content: this panel for a user who was not
    // found, the error control for a record that could not be read, and the ring while a request
    // runs. GetUser switches between them.
    gridNoData = Panel(QStringLiteral("gridNoData"), middle);
    txtUserNotFound = new QLabel(gridNoData);
    txtUserNotFound->setObjectName(QStringLiteral("txtUserNotFound"));
    // The service's own message.
    txtUserNotFound->setTextFormat(Qt::PlainText);
    txtUserNotFound->setAlignment(Qt::AlignCenter);
    gridNoData->layout()->addWidget(txtUserNotFound);
    rows.addWidget(gridNoData);
    UserError = new NetworkErrorControl(middle);
    UserError->setObjectName(QStringLiteral("UserError"));
    // The text is read through this function when the control asks for it, so userFailureText has
    // to be set before userState shows an error.
    UserError->set_FailureText([this] { return userFailureText; });
    UserError->set_Model(userState);
    // It fills the middle, as the list it stands in for would.
    rows.addWidget(UserError, 1);
    rows.addWidget(ProgressRingCtrl, 0, Qt::AlignHCenter);
}

// Handlers that are coroutines are started through FireAndForget, as a signal cannot wait for
// them; they check for themselves whether the page still exists after each wait. The others are
// connected directly.
void ProfilePageNew::ConnectHandlers()
{
    connect(rbPosts, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb_Checked(rbPosts);
    });
    connect(rbSaved, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb_Checked(rbSaved);
    });
    connect(btnFollow, &QPushButton::clicked, this, [this] { FireAndForget(btnFollow_Click()); });
    connect(toFollowers, &QPushButton::clicked, this, [this] { ToFollowPage_Click(false); });
    connect(toFollowing, &QPushButton::clicked, this, [this] { ToFollowPage_Click(true); });
    connect(btnMoreActions, &QPushButton::clicked, this, &ProfilePageNew::btnMoreActions_Click);
    connect(blockUserItem, &QAction::triggered, this, [this] { FireAndForget(blockUserItem_Click()); });
    connect(shareProfileItem, &QAction::triggered, this, &ProfilePageNew::shareProfileItem_Click);
    connect(editProfileItem, &QAction::triggered, this, [this] { FireAndForget(editProfileItem_Click()); });
    connect(logoutItem, &QAction::triggered, this, [this] { FireAndForget(logoutItem_Click()); });
    connect(settingsItem, &QAction::triggered, this, &ProfilePageNew::settingsItem_Click);
    connect(btnDiscover, &QPushButton::clicked, this, [this] { FireAndForget(btnDiscover_Click()); });
    connect(userPhoto, &QPushButton::clicked, this, &ProfilePageNew::userPhoto_Click);
    connect(btnCutOut, &QPushButton::clicked, this, [this] { FireAndForget(btnCutOut_Click()); });
    connect(uploadPhotoItem, &QAction::triggered, this, [this] { FireAndForget(uploadPhotoItem_Click()); });
    connect(btnCover, &QPushButton::clicked, this, &ProfilePageNew::btnCover_Click);
    connect(choosePhotoItemCover, &QAction::triggered, this, [this] { FireAndForget(choosePhotoItemCover_Click()); });
    connect(removeItemCover, &QAction::triggered, this, [this] { FireAndForget(removeItemCover_Click()); });
    connect(seeAllStickers, &QPushButton::clicked, this, &ProfilePageNew::SeeAllStickers_Tapped);
    connect(CreateNewStasherybtn, &QPushButton::clicked, this, [this] { FireAndForget(CreateNewStasherybtn_Tapped()); });
    connect(mainView, &QListView::clicked, this, &ProfilePageNew::mainView_ItemClick);
    connect(mainView, &RefreshableView::RefreshRequested, this, [this] { Refresh(true); });
    // The sender is shared by the program and outlives the page; with the page as receiver, the
    // connection ends when the page does.
    connect(&ProfileSettingsChanges::Instance(), &ProfileSettingsChanges::Accepted, this,
            &ProfilePageNew::ShowSettingsChanges);
    connect(mainView, &RefreshableListView::ScrollView_Changed, this,
            [this] { GoToTopScrollViewer_ViewChanged(mainView); });
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this,
            &ProfilePageNew::ProfilePageNew_Loaded);
}

// Cancelling ends a wait for a chosen picture that AskForPicture may still have under way.
ProfilePageNew::~ProfilePageNew() { cts.Cancel(); }

void ProfilePageNew::SetUserInfo(std::shared_ptr<User> value)
{
    userInfo = std::move(value);
    userShown = static_cast<bool>(userInfo);
    if (userInfo && (UserId.isEmpty() || Username.isEmpty())) {
        UserId = userInfo->id();
        Username = userInfo->username();
    }
    // Set inside a sentence: isolated, its direction controls taken out.
    const QString name = userInfo ? TextDirection::Isolated(userInfo->name()) : QString();
    // IsSelfUser compares the keys, so this has to come after they were filled in above; a page
    // opened on a record alone would otherwise take its own user for a stranger.
    txtNoSaved->setText(IsSelfUser() ? AppResources::profile_private_posts()
                                     : QString(AppResources::profile_nothing_saved()).replace(QLatin1String("%s"), name));
    txtNoPostsOther->setText(QString(AppResources::profile_no_posts_yet()).replace(QLatin1String("%s"), name));
}

// One matching key is enough, as a page may know only the id or only the username. Empty keys
// match nothing, and with nobody signed in no profile is one's own.
bool ProfilePageNew::IsSelfUser() const
{
    const std::shared_ptr<User> self = SignedInUser();
    if (!self)
        return false;
    return (!UserId.isEmpty() && UserId == self->id()) || (!Username.isEmpty() && Username == self->username());
}

Platform::Frame* ProfilePageNew::NavigationFrame() const { return CommunityPageSupport::NavigationFrame(*this); }

// Only stores the keys. Nothing is requested until the Loaded handler or Load runs.
void ProfilePageNew::SetUser(const QString& userId, const QString& username)
{
    UserId = userId;
    Username = username;
}

// Reads who to show from the page's parameters. There may be an id, a username, or a whole record
// handed over under "UserInfo". With none of these the page stays without a user; keys that are
// present but empty lead to the not-found state, and a record that is no longer there leads back
// to the page before.
void ProfilePageNew::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = GetStateDictionary(e);
    UserId = parameters.value(QStringLiteral("UserId")).toString();
    Username = parameters.value(QStringLiteral("Username")).toString();
    // A link's "users?id=" without a value names nobody.
    openedWithoutUser = (parameters.contains(QStringLiteral("UserId")) || parameters.contains(QStringLiteral("Username")))
                        && UserId.isEmpty() && Username.isEmpty() && !parameters.contains(QStringLiteral("UserInfo"));
    WithEmtyState = parameters.value(QStringLiteral("WithEmtyState")).toBool();
    if (parameters.contains(QStringLiteral("UserInfo"))) {
        std::shared_ptr<User> record = CommunityPageSupport::TakeKeptRecord<User>(parameters, QStringLiteral("UserInfo"));
        // This has to be worked out before SetUserInfo, which fills the empty keys from the record
        // and would make the test fail. SaveState needs the answer: a page opened on a record
        // alone has to keep the record itself.
        openedOnRecord = record && UserId.isEmpty() && Username.isEmpty();
        if (record)
            SetUserInfo(std::move(record));
        else if (UserId.isEmpty() && Username.isEmpty())
            restoredWithoutRecord = true;
    }
    // A frame shows its new page before it hands it the parameters: the
    // page was loaded without them.
    if (Platform::ElementLifetime::Of(this)->IsLoaded())
        QMetaObject::invokeMethod(this, &ProfilePageNew::ProfilePageNew_Loaded, Qt::QueuedConnection);
}

// A page opened by id or username can be restored from those parameters, so only a page opened on
// a record has something to keep here.
void ProfilePageNew::SaveState(SaveStateEventArgs& e)
{
    if (!openedOnRecord || !userInfo)
        return;
    // Each page gets a name of its own, made once and used again on later saves: the first page to
    // save takes "ProfilePageNew-1 UserInfo", the next one number 2. With one shared name, two
    // profiles in the history would overwrite each other's record.
    if (keptRecordPipe.isEmpty()) {
        static int next = 0;
        keptRecordPipe = QStringLiteral("ProfilePageNew-%1 UserInfo").arg(++next);
    }
    CommunityPageSupport::KeepRecord(e.PageState, QStringLiteral("UserInfo"), keptRecordPipe, userInfo);
}

// Can run more than once for a page: when it is loaded, and again when LoadState brings the
// parameters to a page already loaded. The steps below therefore have to bear being repeated.
void ProfilePageNew::ProfilePageNew_Loaded()
{
    if (restoredWithoutRecord) {
        // A record handed over in a pipe does not outlive the run: the page
        // was restored without the user it showed.
        restoredWithoutRecord = false;
        CommunityPageSupport::GoBackLater(*this);
        return;
    }
    if (openedWithoutUser)
        ShowUserNotFound(AppResources::profile_user_not_found());
    if (!UserId.isEmpty() || !Username.isEmpty())
        Load();
    // Only the first time, so a later run does not throw the user back from the collections to the
    // posts. Checking the tab calls rb_Checked, also when no model has been made yet.
    if (!havePageLoaded) {
        havePageLoaded = true;
        rbPosts->setChecked(true);
    }
}

void ProfilePageNew::Load() { FireAndForget(LoadAsync()); }

// Takes one of three ways: a record that already fits the keys is shown without a request; one's
// own profile is shown from the stored record and then reloaded; any other user is fetched first
// and shown after that. InitModels may be called twice on the way, since it makes only the models
// that are missing.
QCoro::Task<void> ProfilePageNew::LoadAsync()
{
    if (WithEmtyState)
        gridNoData->show();
    // This test has to stay ahead of the one for the own profile below. After that step the stored
    // record fits the keys, and the reload would be skipped.
    if (userInfo && ((!UserId.isEmpty() && userInfo->id() == UserId) ||
                     (!Username.isEmpty() && userInfo->username() == Username))) {
        if (firstLoad) {
            firstLoad = false;
            InitModels();
        } else {
            ProgressRingCtrl->hide();
        }
        ShowHeader();
        co_return;
    }
    if (!userShown && IsSelfUser())
        if (std::shared_ptr<User> self = SignedInUser()) {
            // The own profile shows the signed-in user's stored record at
            // once, and its lists go out beside the record's reload instead
            // of after it (and, on a service that does not answer, after
            // that request's time-out).
            SetUserInfo(std::move(self));
            firstLoad = false;
            InitModels();
            ShowHeader();
        }
    if (!UserId.isEmpty() || !Username.isEmpty()) {
        // The weak copy expires with the page. After the wait it is the only thing that may be
        // looked at until it is known that the page still exists, as members are gone with it.
        const std::weak_ptr<const int> alive = lifetime;
        auto fetching = GetUser();
        co_await fetching;
        if (alive.expired())
            co_return;
    }
    firstLoad = false;
    InitModels();
}

// Fetches the user's record and puts the outcome on the page: the new record, the one shown
// before, the not-found state or the error with its retry. Loading, retrying, refreshing and a
// block whose answer was lost all come through here. It makes no list models; callers do that
// afterwards with InitModels.
QCoro::Task<void> ProfilePageNew::GetUser()
{
    // The request is made once and kept for later reloads, until logging out drops it. The id goes
    // before the username when both are known, and without either there is nothing to ask.
    if (!userShowReqController && (!UserId.isEmpty() || !Username.isEmpty())) {
        auto request = std::make_shared<RequestController>(&C::GetUserUrl, BaseRequestController::Type::Get);
        if (!UserId.isEmpty())
            request->Parameters().Set(QStringLiteral("id"), UserId);
        else
            request->Parameters().Set(QStringLiteral("username"), Username);
        userShowReqController = std::move(request);
    }
    if (!userShowReqController)
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    ProgressRingCtrl->show();
    userState->ClearError();
    // A record shown already stays, while it reloads and when its reload
    // fails: what the page hands on (to the follow lists, to its
    // collections) is never the stand-in. The own profile has the signed-in
    // user's.
    const std::shared_ptr<User> shown = userShown ? userInfo : IsSelfUser() ? SignedInUser() : nullptr;
    // With no real record yet, an empty one carrying only the keys stands in, so that userInfo is
    // not null during the request. The previous record was taken into "shown" above, before this
    // could replace it.
    if (!userShown) {
        auto placeholder = std::make_shared<User>();
        placeholder->set_LastUpdateTime(QDateTime::currentDateTime());
        placeholder->set_id(UserId);
        placeholder->set_username(Username);
        SetUserInfo(placeholder);
        userShown = false;
    }
    // A reference of its own keeps the request alive during the wait even if logging out resets
    // the member meanwhile.
    const std::shared_ptr<BaseRequestController> sending = userShowReqController;
    std::exception_ptr failure;
    QString failureText;
    bool notFound = false;
    try {
        auto request = sending->DoRequestAsync();
        const HttpAnswer answer = co_await request;
        if (alive.expired())
            co_return;
        ResponceHandler<User> handler(answer);
        // Another user's record, or a list, is not this profile.
        handler.ExpectRecord([this](const User& record) {
            // A record without an id is refused. Opened by username alone, the names have to agree
            // apart from case. Opened by id, the ids have to be equal, except that "me" accepts
            // whichever user comes back.
            if (record.id().isEmpty())
                return false;
            if (UserId.isEmpty())
                return record.username().compare(Username, Qt::CaseInsensitive) == 0;
            return UserId == QLatin1String("me") || record.id() == UserId;
        });
        if (!handler.Error() && handler.Result()) {
            SetUserInfo(handler.Result());
            // The signed-in user's stored record takes over the tags that were just read.
            if (IsSelfUser())
                if (const std::shared_ptr<User> self = SignedInUser())
                    self->set_Tags(userInfo->Tags());
            if (WithEmtyState) {
                gridNoData->hide();
                WithEmtyState = false;
            }
        } else {
            // An answer can be free of errors and still hold no record; that counts as a failure
            // too, with an exception made for it.
            failure = handler.Error() ? handler.Error() : std::make_exception_ptr(UnexpectedRecordException());
            failureText = FailureText::Of(handler);
            const std::shared_ptr<User>& refused = handler.Result();
            // The service tells an unknown user by the reason in the refused record. Other
            // failures go on to the previous record or to the error with Retry.
            notFound = handler.Error() && refused && refused->reason() == QLatin1String("user_not_found");
            if (notFound && refused->message().trimmed().isEmpty())
                failureText = AppResources::profile_user_not_found();
        }
    } catch (const std::exception&) {
        failure = std::current_exception();
        failureText = FailureText::Of(failure);
    }
    if (alive.expired())
        co_return;
    if (notFound) {
        ShowUserNotFound(failureText);
    } else if (failure && shown) {
        // A failed reload puts the earlier record back, or on one's own profile the stored one, so
        // the page keeps showing an account.
        SetUserInfo(shown);
    } else if (failure) {
        // Nothing to show of the user: what went wrong, with Retry, in the
        // place of an empty account.
        gridNoData->hide();
        // The text comes first: the error control fetches it through the function given in
        // BuildMiddleStates, and ShowError may make it do so.
        userFailureText = failureText;
        userState->ShowError(failure);
        ShowUserContent(false);
    }
    // Brings back the parts that an earlier failure had hidden, for instance when Retry has
    // worked.
    if (userShown)
        ShowUserContent(true);
    ShowHeader();
    ProgressRingCtrl->hide();
}

// Run by the error control's Retry. The lists were not made while there was no user, so they are
// made here after a successful fetch; if it failed again, InitModels returns without doing
// anything.
QCoro::Task<void> ProfilePageNew::RetryUser()
{
    const std::weak_ptr<const int> alive = lifetime;
    auto fetching = GetUser();
    co_await fetching;
    if (!alive.expired())
        InitModels();
}

// Clears the error first, so that the not-found text and the network error do not stand in the
// middle together.
void ProfilePageNew::ShowUserNotFound(const QString& text)
{
    userState->ClearError();
    txtUserNotFound->setText(text);
    gridNoData->show();
    ShowUserContent(false);
}

void ProfilePageNew::ShowUserContent(bool shown)
{
    for (QWidget* const part : {profileHeader, static_cast<QWidget*>(rbPosts), static_cast<QWidget*>(rbSaved),
                                static_cast<QWidget*>(mainView)})
        part->setVisible(shown);
    // The tab's own strip goes with it; the list it shows stays as it is.
    PhotoTabGrid->setVisible(shown && !rbSaved->isChecked());
    StasheryTabGrid->setVisible(shown && rbSaved->isChecked());
    // The cover is only hidden here and not shown again, as being shown depends on whether the
    // user has one. ShowHeader leads to ShowCover, which decides that.
    if (!shown)
        coverImage->hide();
}

void ProfilePageNew::ReloadUser() { FireAndForget(GetUser()); }

// Writes the whole header anew from userInfo, so it can be called after any change to the record:
// a load, new settings or a new collection. The avatar and the cover are only started here and
// arrive later.
void ProfilePageNew::ShowHeader()
{
    if (!userInfo)
        return;
    // The stand-in of a load under way, or of one that failed, shows no
    // account; a failure has put its words in the header's place.
    if (!userShown) {
        btnFollow->hide();
        return;
    }
    txtName->setText(TextDirection::WithoutControls(userInfo->name().isEmpty() ? userInfo->username() : userInfo->name()));
    txtUsername->setText(UserConverterFunctions::AtToTextFunc()(userInfo->username()));
    // Whose profile it is tells one's own from another's.
    SetSubject(txtUsername->text());
    const auto& count = UserConverterFunctions::CountRegulatoryFunc();
    toFollowers->setText(QStringLiteral("%1 %2").arg(count(userInfo->followers_count), AppResources::social_followers()));
    toFollowing->setText(QStringLiteral("%1 %2").arg(count(userInfo->Following_count()), AppResources::social_following()));
    ProfileListDelegate::LoadAvatar(userPhoto, userInfo->CurrentPhotoUrl());
    ShowCover();
    rbPosts->setText(QString(AppResources::profile_posts_number())
                         .replace(QLatin1String("%s"), count(userInfo->UserPostsCount())));
    rbSaved->setText(QString(AppResources::profile_saved_number())
                         .replace(QLatin1String("%s"), count(userInfo->Streams_count())));

    // Own actions and friend search on one side, the follow button on the other: each branch sets
    // all three, so nothing is left over from the state before.
    if (IsSelfUser()) {
        ownProfileElement->show();
        btnDiscover->show();
        btnFollow->hide();
    } else {
        btnFollow->show();
        btnDiscover->hide();
        ApplyFollowLook();
        ownProfileElement->hide();
    }
}

void ProfilePageNew::ApplyFollowLook()
{
    // A record that does not say whether the user is followed counts as not followed.
    const bool following = userInfo && userInfo->Is_follow().value_or(false);
    followText->setText(following ? AppResources::social_following() : AppResources::social_follow());
    // A style sheet, as the button's own sheet would override a palette.
    followText->setStyleSheet(QStringLiteral("color: %1").arg((following ? FollowingColor : QColor(Qt::white)).name()));
    followIcon->SetResourceName(following ? QStringLiteral("PFollowingIcon") : QStringLiteral("PFollowIcon"));
    // The followed state wears "FollowBtnStyle" and the other one
    // "FollowingBtnStyle": the names are crossed in the look on purpose.
    const QString style = following ? QStringLiteral("FollowBtnStyle") : QStringLiteral("FollowingBtnStyle");
    btnFollow->setProperty("StyleKey", style);
    btnFollow->setStyleSheet(StyleSheetFor(style));
}

void ProfilePageNew::InitModels()
{
    if (!userInfo || !userShown || userInfo->id().isEmpty() || userInfo->username().isEmpty())
        return;
    if (!photoModel)
        InitPhotoModel();
    if (!stasheryModel)
        InitStasheryModel();
}

// Makes the model of the posts and starts its first page. The signals are connected before
// Initialize and fetchMore, so that PhotosLoaded cannot miss an answer.
void ProfilePageNew::InitPhotoModel()
{
    photosLoaded = false;
    auto request = std::make_shared<PagingRequestController>(&C::GetUserPublicPhotosStickersUrl,
                                                             BaseRequestController::Type::Get);
    request->SetPageSize(PostsPageSize);
    // The service names the paging parameters of this request differently from the controller's
    // own, so both keys are set before the model takes the request.
    request->PageSizeKey = QStringLiteral("photos_limit");
    request->OffestKey = QStringLiteral("photos_offset");
    const std::shared_ptr<User> self = SignedInUser();
    request->Parameters().Set(QStringLiteral("id"), IsSelfUser() && self ? self->id() : userInfo->id());
    delete photoModel;
    photoModel = new ProfilePhotoDataModel(std::move(request), this);
    photoAdapter = new Network::DataModel::DataModelPageAdapter(*photoModel);
    photoModel->SetIsNoDataHandeled(true);
    // Lets the model have the user's record reloaded without knowing the page. GetUser replaces
    // the record only and leaves this model in place.
    photoModel->ReloadUser = [this] { ReloadUser(); };
    connect(photoModel, &Network::DataModel::NetworkDataModelBase::ItemsLoaded, this, &ProfilePageNew::PhotosLoaded);
    // A failure goes to the same slot as a success, since the ring has to stop waiting for this
    // list either way.
    connect(photoModel, &Network::DataModel::NetworkDataModelBase::NetworkErrorOccurred, this,
            &ProfilePageNew::PhotosLoaded);
    photoModel->Initialize();
    // A paged list asks for its first page when its view lays it out, which
    // a page that is not on screen (another home tab's, one restored behind
    // the shown one) does not: the page asks itself, and the view's own ask
    // joins that load.
    photoModel->fetchMore(QModelIndex());
    // The tab was probably checked before there was a model and showed an empty view. Calling
    // rb_Checked again puts the new model into the view; if the other tab is open, nothing changes
    // until the user comes back.
    if (rbPosts->isChecked())
        rb_Checked(rbPosts);
}

// Runs after each page of posts and after a failure. It decides between the empty states, rebuilds
// the stickers strip and does its part in stopping the ring.
void ProfilePageNew::PhotosLoaded()
{
    photosLoaded = true;
    const bool noStickers = photoModel->Stickers().isEmpty();
    // A user with stickers but no posts is not empty: the strip is there to see.
    const bool none = photoModel->rowCount() == 0 && noStickers;
    emptyPosts->setVisible(none);
    noPostsSelf->setVisible(none && IsSelfUser());
    noPostsOther->setVisible(none && !IsSelfUser());
    // A record that says zero although stickers have come takes their number. This goes before
    // ShowStickers, which asks the record whether to offer the button for all of them.
    if (!noStickers && userInfo && userInfo->Stickers_public_count() == 0)
        userInfo->set_Stickers_public_count(static_cast<int>(photoModel->Stickers().size()));
    ShowStickers();
    // The ring waits for both lists. Each slot sets its own flag and then tests both, so the one
    // that comes last hides it, in whichever order they answer.
    if (photosLoaded && collectionsLoaded)
        ProgressRingCtrl->hide();
}

void ProfilePageNew::InitStasheryModel()
{
    collectionsLoaded = false;
    auto request = std::make_shared<RequestController>(&C::GetUserStreamsUrl, BaseRequestController::Type::Get);
    // One's own collections are asked for as "me", another user's by the id in the record.
    request->Parameters().Set(QStringLiteral("id"), IsSelfUser() ? QStringLiteral("me") : userInfo->id());
    delete stasheryModel;
    stasheryModel = new StasheryListModel(std::move(request), this);
    stasheryAdapter = new Network::DataModel::DataModelPageAdapter(*stasheryModel);
    stasheryModel->SetIsNoDataHandeled(true);
    connect(stasheryModel, &Network::DataModel::NetworkDataModelBase::ItemsLoaded, this,
            &ProfilePageNew::CollectionsLoaded);
    connect(stasheryModel, &Network::DataModel::NetworkDataModelBase::NetworkErrorOccurred, this,
            &ProfilePageNew::CollectionsLoaded);
    // The model's rows also change without a request, when a collection is made or deleted.
    // Listening to both signals keeps the empty state right in those cases.
    connect(stasheryModel, &QAbstractItemModel::rowsRemoved, this, &ProfilePageNew::CollectionsLoaded);
    connect(stasheryModel, &QAbstractItemModel::rowsInserted, this, &ProfilePageNew::CollectionsLoaded);
    if (rbSaved->isChecked())
        rb_Checked(rbSaved);
}

void ProfilePageNew::CollectionsLoaded()
{
    collectionsLoaded = true;
    const bool self = IsSelfUser();
    // The collections of one's own profile are given the page's record as their user, the same
    // object the header shows.
    if (self)
        for (const std::shared_ptr<StasheryItem>& collection : stasheryModel->Items())
            if (collection)
                collection->set_user(userInfo);
    const bool none = stasheryModel->rowCount() == 0;
    StasheryNoDataGrid->setVisible(none);
    ownCollectionsElement->setVisible(self);
    if (photosLoaded && collectionsLoaded)
        ProgressRingCtrl->hide();
}

void ProfilePageNew::OnActivate()
{
    BasePage::OnActivate();
    Activat();
}

// Runs each time the page comes to the front. Another page may have left something in a pipe
// meanwhile, and the user may have signed in or out, so the pipes are read and the header's
// buttons set again.
void ProfilePageNew::Activat()
{
    if (!Model())
        SetModel(emptyAdapter);
    // Queued, so the banners are made after the activation has run through and not in the middle
    // of it.
    QMetaObject::invokeMethod(this, &ProfilePageNew::PlaceSideAds, Qt::QueuedConnection);
    UpdateAdColumns(width());
    ListenEditDetailsPipe();
    ListenStasheryPipe();
    ListenChoosePicPipe();
    ListenCutoutPipe();
    // IsSelfUser is true only with somebody signed in, so the record handed on here is not null.
    if (IsSelfUser() && !userInfo)
        SetUserInfo(SignedInUser());
    if (!IsSelfUser() && userShown) {
        btnFollow->show();
        ApplyFollowLook();
        btnDiscover->hide();
    }
    if (IsSelfUser()) {
        btnDiscover->show();
        btnFollow->hide();
    }
}

void ProfilePageNew::ListenEditDetailsPipe()
{
    // What the pipe holds does not matter here: that it holds something is the message. It is
    // emptied before the refresh, so one change leads to one reload.
    if (photoDetailsChangedPipe.IsEmpty())
        return;
    photoDetailsChangedPipe.Clear();
    Refresh(true);
}

// Takes the new settings over into the page's record when that is a separate object from the
// signed-in user. If both are the same object, there is nothing to copy and only the display is
// renewed.
void ProfilePageNew::ShowSettingsChanges()
{
    const std::shared_ptr<User> self = SignedInUser();
    if (!IsSelfUser() || !userInfo || !self)
        return;
    // The settings page stored what the service accepted in the signed-in
    // user; asking the service again would only repeat it.
    if (userInfo != self) {
        userInfo->set_username(self->username());
        userInfo->set_name(self->name());
        userInfo->email = self->email;
        userInfo->set_status_message(self->status_message());
        userInfo->set_photo(self->HeldPhoto());
    }
    // SetUserInfo would not do this: it leaves the keys alone when both are set, and the page
    // would go on asking for itself under the old username.
    Username = self->username();
    // The record stays the same, but its name may be new, and SetUserInfo rebuilds the sentences
    // that contain it.
    SetUserInfo(std::shared_ptr<User>(userInfo));
    ShowHeader();
}

// Another page leaves a deleted collection here. Removing it by its id takes the row out of the
// model, and the model's signal then lets CollectionsLoaded update the empty state.
void ProfilePageNew::ListenStasheryPipe()
{
    if (stasheryBackPipe.IsEmpty())
        return;
    std::shared_ptr<StasheryItem> deleted;
    try {
        deleted = stasheryBackPipe.Read();
    } catch (const std::exception& error) {
        qCInfo(lcProfilePageNewCaught) << "ProfilePageNew::ListenStasheryPipe carried on after"
                                       << Quorbel::Diagnostics::ExceptionText(error);
    }
    if (deleted && stasheryModel)
        stasheryModel->RemoveById(deleted->id());
    // Emptied also when reading failed, or the same entry would be tried again on each activation.
    stasheryBackPipe.Clear();
}

void ProfilePageNew::Refresh(bool refreshWithunderInfo) { FireAndForget(RefreshAsync(refreshWithunderInfo)); }

// Reloads the user first and then, one after the other, the posts and the collections; a list that
// has no model yet gets one instead. With the argument false only the user is read. While one
// refresh runs, further calls return at once.
QCoro::Task<void> ProfilePageNew::RefreshAsync(bool refreshWithunderInfo)
{
    if (isRefreshing)
        co_return;
    isRefreshing = true;
    ProgressRingCtrl->show();
    const std::weak_ptr<const int> alive = lifetime;
    try {
        auto fetching = GetUser();
        co_await fetching;
        // Without a real record there is nobody whose lists could be read, so a failed first load
        // ends here.
        if (!alive.expired() && userShown && refreshWithunderInfo) {
            if (photoModel) {
                auto refreshing = photoModel->Refresh();
                co_await refreshing;
            } else {
                InitPhotoModel();
            }
            if (!alive.expired()) {
                if (stasheryModel) {
                    auto refreshing = stasheryModel->Refresh();
                    co_await refreshing;
                } else {
                    InitStasheryModel();
                }
            }
        }
    } catch (const std::exception&) {
        // A failed reload must not leave the page unable to reload again.
    }
    if (alive.expired())
        co_return;
    ProgressRingCtrl->hide();
    isRefreshing = false;
    // On one's own profile the session's stored user is brought up to date as well. Nothing on
    // this page waits for it.
    if (IsSelfUser())
        if (const std::shared_ptr<Merovant> client = Client()) {
            auto refreshing = client->RefreshUser();
            FireAndForget(std::move(refreshing));
        }
}

void ProfilePageNew::RefreshPhotoModel()
{
    // The page and the weak copy are parameters, not captures: the lambda is a temporary and is
    // destroyed while its coroutine still waits, and captures would go with it, whereas parameters
    // are kept in the coroutine itself. The page may be touched after the wait only once "alive"
    // has been tested.
    FireAndForget([](ProfilePageNew* page, std::weak_ptr<const int> alive) -> QCoro::Task<void> {
        if (page->photoModel) {
            auto refreshing = page->photoModel->Refresh();
            co_await refreshing;
        }
        if (!alive.expired())
            page->rbPosts->setChecked(true);
    }(this, lifetime));
}

void ProfilePageNew::RefreshStasheryModel()
{
    // Parameters here for the same reason as in RefreshPhotoModel. The collections tab is opened
    // after the reload, not before it.
    FireAndForget([](ProfilePageNew* page, std::weak_ptr<const int> alive) -> QCoro::Task<void> {
        if (page->stasheryModel) {
            auto refreshing = page->stasheryModel->Refresh();
            co_await refreshing;
        }
        if (!alive.expired())
            page->rbSaved->setChecked(true);
    }(this, lifetime));
}

// Puts the chosen tab's model into the shared view and its adapter into the page. It may run
// before the model exists: the view then gets null and stays empty, the page keeps the model it
// had, and the matching Init method calls here again when the model is ready.
void ProfilePageNew::rb_Checked(QRadioButton* button)
{
    QAbstractItemModel* shown = nullptr;
    IDataModel* model = nullptr;
    if (button == rbPosts) {
        PhotoTabGrid->show();
        StasheryTabGrid->hide();
        shown = photoModel;
        model = photoModel ? photoAdapter.data() : nullptr;
    } else if (button == rbSaved) {
        PhotoTabGrid->hide();
        StasheryTabGrid->show();
        shown = stasheryModel;
        model = stasheryModel ? stasheryAdapter.data() : nullptr;
    } else {
        return;
    }
    if (mainView->model() != shown)
        mainView->setModel(shown);
    if (model)
        SetModel(model);
}

QCoro::Task<void> ProfilePageNew::btnFollow_Click()
{
    // Held on its own, as a reload can replace userInfo during the wait. The comparison at the end
    // then leaves the button alone, since the new record has brought its own state.
    const std::shared_ptr<User> user = userInfo;
    if (!user || !userShown)
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    auto following = CommunityPageSupport::FollowTelling(user, !user->Is_follow().value_or(false));
    co_await following;
    if (!alive.expired() && user == userInfo)
        ApplyFollowLook();
}

// The parameters carry only the pipe's name and not the record, so the record has to be written
// before Navigate is called.
void ProfilePageNew::ToFollowPage_Click(bool isFollowing)
{
    if (!userInfo)
        return;
    IO::Pipe<std::shared_ptr<User>>(UserInfoPipeName).Write(userInfo);
    NavigationFrame()->Navigate(QStringLiteral("FollowersFollowingPage"),
                                QVariantMap{{QStringLiteral("IsFollowing"), isFollowing},
                                            {QStringLiteral("UserInfo"), UserInfoPipeName}});
}

void ProfilePageNew::mainView_ItemClick(const QModelIndex& index)
{
    const QVariant value = index.data(ProfileListDelegate::ItemRole);
    if (value.canConvert<std::shared_ptr<Photo>>() && photoModel) {
        const auto photo = value.value<std::shared_ptr<Photo>>();
        if (!photo)
            return;
        // Stickers are not rows of the model, so the browser gets their own list to leaf through.
        // Posts are browsed through the model itself.
        if (photo->type == QLatin1String("sticker"))
            PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(photoModel->Stickers()), photo);
        else
            PhotoBrowserPopup::Show(std::make_shared<PhotoModelSource>(photoModel), photo);
        return;
    }
    if (value.canConvert<std::shared_ptr<StasheryItem>>()) {
        const auto collection = value.value<std::shared_ptr<StasheryItem>>();
        // The collection's page is opened with both the user and the collection, so neither may be
        // missing.
        if (!collection || !userInfo)
            return;
        IO::Pipe<std::shared_ptr<User>>(UserInfoPipeName).Write(userInfo);
        IO::Pipe<std::shared_ptr<StasheryItem>>(StasheryDataPipeName).Write(collection);
        NavigationFrame()->Navigate(QStringLiteral("UserStasheryPage"),
                                    QVariantMap{{QStringLiteral("UserInfo"), UserInfoPipeName},
                                                {QStringLiteral("StasheryData"), StasheryDataPipeName},
                                                {QStringLiteral("StasheryPipe"), StasheryBackPipeName}});
    }
}

void ProfilePageNew::btnMoreActions_Click()
{
    // Every entry is set on each opening, so none stays from a user who has
    // signed out since or from the other kind of profile.
    const std::shared_ptr<User> self = SignedInUser();
    // With nobody signed in, or no user on the page, both "other" and "own" are false, and sharing
    // is the only entry left. Another user's profile adds blocking, one's own adds uploading,
    // editing, settings and signing out.
    const bool signedInWithUser = self && userInfo;
    const bool other = signedInWithUser && self->id() != userInfo->id();
    const bool own = signedInWithUser && !other;
    blockUserItem->setVisible(other);
    if (other)
        blockUserItem->setText(userInfo->is_blocked() ? AppResources::gen_unblock_user()
                                                      : AppResources::gen_block_user());
    for (QAction* const entry : {uploadPhotoItem, editProfileItem, settingsItem, logoutItem})
        entry->setVisible(own);
    shareProfileItem->setVisible(true);
    moreActionsFlyout->popup(btnMoreActions->mapToGlobal(QPoint(0, btnMoreActions->height())));
}

// Blocks or unblocks the user by the state the record has now. The flag turns away a second click
// while the request runs. The record is held by a pointer of its own, so the answer is written to
// the right user even if the page has since got another record.
QCoro::Task<void> ProfilePageNew::blockUserItem_Click()
{
    if (isRequestBlockUnblock || !userInfo)
        co_return;
    isRequestBlockUnblock = true;
    const std::shared_ptr<User> user = userInfo;
    const std::weak_ptr<const int> alive = lifetime;
    // Read once before the request. It chooses the address, the message and the new state, so the
    // three agree even if the record changes during the wait.
    const bool blocked = user->is_blocked();
    RequestController request(blocked ? &C::GetUnblockUserUrl : &C::GetBlockUserUrl, BaseRequestController::Type::Post);
    request.Parameters().Set(QStringLiteral("id"), user->id());
    std::exception_ptr failure;
    try {
        auto sending = request.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<Responce> handler(answer);
        if (!handler.Error()) {
            QString text = blocked ? AppResources::unblock_user_success() : AppResources::block_user_success();
            ShowMessage::ShowPopup(text.replace(QLatin1String("%s"), user->usernameShowXAml()));
            user->set_is_blocked(!blocked);
        } else {
            ShowMessage::ShowErrorMessage(AppResources::something_wrong());
        }
    } catch (const std::exception&) {
        // The exception is only kept here, because a coroutine cannot wait inside a catch block
        // and the reload further down has to.
        failure = std::current_exception();
    }
    if (failure)
        ShowMessage::ShowErrorMessage(FailureText::Of(failure));
    // The block may have been made though its answer was lost: the record is
    // read again, so the menu offers what the service holds.
    if (FailureText::AnswerLost(failure) && !alive.expired()) {
        auto reloading = GetUser();
        co_await reloading;
    }
    if (!alive.expired())
        isRequestBlockUnblock = false;
}

void ProfilePageNew::shareProfileItem_Click()
{
    if (!userInfo)
        return;
    const QString host = RequestSettings::Current().DefaultBaseAddress.host();
    // The username, a dot and the service's host, without a scheme in front.
    QApplication::clipboard()->setText(userInfo->username() + QLatin1Char('.') + host);
    ShowMessage::ShowPopup(AppResources::share_link_on_clipboard());
}

QCoro::Task<void> ProfilePageNew::editProfileItem_Click()
{
    const std::weak_ptr<const int> alive = lifetime;
    auto asking = EnsureSignedIn();
    const bool signedIn = co_await asking;
    if (alive.expired() || !signedIn)
        co_return;
    // The settings page gets the signed-in user's stored record and not the page's own, which may
    // be a different object. What it changes comes back through ShowSettingsChanges.
    IO::Pipe<std::shared_ptr<User>>(UserInfoPipeName).Write(SignedInUser());
    NavigationFrame()->Navigate(QStringLiteral("ProfileSettingsPageNew"),
                                QVariantMap{{QStringLiteral("UserInfo"), UserInfoPipeName}});
}

QCoro::Task<void> ProfilePageNew::btnDiscover_Click()
{
    const std::weak_ptr<const int> alive = lifetime;
    auto asking = EnsureSignedIn();
    const bool signedIn = co_await asking;
    if (!alive.expired() && signedIn)
        NavigationFrame()->Navigate(QStringLiteral("FindFriendsPage"));
}

// Without an editor the button does nothing, and a popup closed without a collection ends here
// too. InsertFirst makes the model report a new row, which hides the empty state, and ShowHeader
// then renews the number on the tab.
QCoro::Task<void> ProfilePageNew::CreateNewStasherybtn_Tapped()
{
    const std::shared_ptr<IStasheryEditor> editor = IStasheryEditor::Current();
    if (!editor)
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    auto creating = editor->Show(AppResources::profile_create_collection_title(), nullptr);
    const std::shared_ptr<StasheryItem> created = co_await creating;
    if (alive.expired() || !created)
        co_return;
    // The popup has counted the new collection on the signed-in user.
    if (const std::shared_ptr<User> self = SignedInUser(); self && userInfo)
        userInfo->set_Streams_count(self->Streams_count());
    ShowMessage::ShowPopup(AppResources::gen_success());
    if (stasheryModel)
        stasheryModel->InsertFirst(created);
    ShowHeader();
}

// ---- cover ----

namespace {

// The callback works on the page, so it may be called only while the QPointer still holds one. A
// cover that failed to load does not call it, and the strip stays as it was.
QCoro::Task<void> CoverInto(QPointer<ProfilePageNew> page, QString address, std::function<void(QPixmap)> show)
{
    QPixmap picture;
    try {
        auto loading = ImageCache::ImageDownloader::GetImageAsync(QUrl(address));
        const ImageCache::ImageDownloader::Bitmap bitmap = co_await loading;
        if (bitmap)
            picture = QPixmap::fromImage(bitmap->Picture());
    } catch (const std::exception&) {
        // A cover that cannot be loaded leaves the strip away.
    }
    if (page && !picture.isNull())
        show(picture);
}

} // namespace

// Called with each renewed header. Without an address the strip is emptied and hidden at once;
// with one, whatever was shown stays until the new picture has arrived, so a reload does not make
// the cover flicker.
void ProfilePageNew::ShowCover()
{
    const QString address = userInfo ? userInfo->cover() : QString();
    removeItemCover->setEnabled(!address.isEmpty());
    if (address.isEmpty()) {
        coverPicture = QPixmap();
        coverImage->clear();
        coverImage->hide();
        return;
    }
    FireAndForget(CoverInto(this, address, [this, address](const QPixmap& picture) {
        // Only the cover the user has now: a later change wins.
        if (!userInfo || userInfo->cover() != address)
            return;
        coverPicture = picture;
        // The strip may not have its final width yet. FitCover leaves a strip without width alone,
        // and the resize event that follows comes back to it through the event filter.
        coverImage->show();
        FitCover();
    }));
}

// Scales the full picture until it covers the strip and cuts out the middle. For a strip of
// 800x200, a picture of 1000x500 becomes 800x400 and loses 100 rows at the top and at the bottom.
// It works from coverPicture and not from the label's pixmap, so repeated resizing does not blur
// or narrow it.
void ProfilePageNew::FitCover()
{
    if (coverPicture.isNull() || coverImage->width() <= 0)
        return;
    const QSize strip = coverImage->size();
    const QPixmap scaled = coverPicture.scaled(strip, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    coverImage->setPixmap(scaled.copy(QRect(QPoint((scaled.width() - strip.width()) / 2,
                                                   (scaled.height() - strip.height()) / 2),
                                            strip)));
}

void ProfilePageNew::btnCover_Click()
{
    coverFlyout->popup(btnCover->mapToGlobal(QPoint(0, btnCover->height())));
}

QCoro::Task<void> ProfilePageNew::choosePhotoItemCover_Click()
{
    // The chooser offers no community photos, as for an upload.
    auto asking = AskForPicture(coverPipe, true, coverAsked);
    std::optional<IO::WFile> picture = co_await asking;
    // Tested after the choice, since the cover may have been removed or changed in the time the
    // chooser was open.
    if (!picture || coverRequesting)
        co_return;
    coverPipe.Clear();
    auto uploading = UploadDataManager::Instance().UploadCoverAsync(std::move(*picture));
    auto running = ChangeCover(std::move(uploading));
    co_await running;
}

QCoro::Task<void> ProfilePageNew::removeItemCover_Click()
{
    if (coverRequesting)
        co_return;
    auto removing = UploadDataManager::Instance().RemoveCoverAsync();
    auto running = ChangeCover(std::move(removing));
    co_await running;
}

// Shared by uploading and removing: takes the task already started, keeps coverRequesting set
// while it runs and shows the result. The page's record may be a copy of the signed-in user's, so
// the new address is carried over to it first.
QCoro::Task<void> ProfilePageNew::ChangeCover(QCoro::Task<bool> change)
{
    const std::weak_ptr<const int> alive = lifetime;
    coverRequesting = true;
    const bool changed = co_await change;
    if (alive.expired())
        co_return;
    coverRequesting = false;
    // The manager stored the new address in the signed-in user.
    const std::shared_ptr<User> self = SignedInUser();
    if (changed && self && userInfo) {
        userInfo->set_cover(self->cover());
        ShowCover();
    }
}

void ProfilePageNew::userPhoto_Click()
{
    if (userInfo)
        UserPhotoWithDetailsPopup::Show(userInfo);
}

// Opens the chooser and waits for its picture. An empty result means that another call is already
// waiting or that the page has gone. While "asked" is set, the methods that look into the pipes on
// activation leave them alone, so a picture is not handled twice.
QCoro::Task<std::optional<IO::WFile>> ProfilePageNew::AskForPicture(IO::Pipe<IO::WFile> pipe, bool withoutQuorbelButton,
                                                                    bool& asked)
{
    ChoosePicNew::ChooseSingleImage(pipe, withoutQuorbelButton, false);
    if (asked)
        co_return std::nullopt; // the first wait takes this choice too
    // The chooser is a popup over this page, which is not activated again
    // when it closes: the page waits for the picture itself.
    asked = true;
    // "asked" refers to a member of the page, so after the wait it may be written only once the
    // page is known to exist.
    const std::weak_ptr<const int> alive = lifetime;
    std::optional<IO::WFile> picture;
    try {
        auto waiting = IO::PipeManager::WaitAndReadAsync(pipe, cts.Token());
        picture = co_await waiting;
    } catch (const std::exception&) {
        // The page went away while the chooser was open.
        co_return std::nullopt;
    }
    if (alive.expired())
        co_return std::nullopt;
    asked = false;
    co_return picture;
}

QCoro::Task<void> ProfilePageNew::btnCutOut_Click()
{
    auto asking = AskForPicture(openEditorForCutoutPipe, false, cutoutAsked);
    std::optional<IO::WFile> picture = co_await asking;
    if (!picture)
        co_return;
    // The editor takes the picture from the pipe.
    openEditorForCutoutPipe.Clear();
    // Cleared before writing, so the editor finds just this picture.
    openEditorForCutoutPipe.Write(std::move(*picture));
    OpenEditorForCutout();
}

QCoro::Task<void> ProfilePageNew::uploadPhotoItem_Click()
{
    // The chooser offers no community photos: they are on the profile.
    auto asking = AskForPicture(choosePicPipe, true, uploadAsked);
    const std::optional<IO::WFile> picture = co_await asking;
    if (picture)
        UploadQuorbel(*picture);
}

// Takes a picture that was put into the pipe while the page was not waiting for one itself. The
// pipe is emptied also after a failed read, or the same entry would come up on each activation.
void ProfilePageNew::ListenChoosePicPipe()
{
    if (uploadAsked || choosePicPipe.IsEmpty())
        return;
    std::optional<IO::WFile> picture;
    try {
        picture = choosePicPipe.Read();
    } catch (const std::exception& error) {
        qCInfo(lcProfilePageNewCaught) << "ProfilePageNew::ListenChoosePicPipe carried on after"
                                       << Quorbel::Diagnostics::ExceptionText(error);
    }
    choosePicPipe.Clear();
    if (picture)
        UploadQuorbel(*picture);
}

void ProfilePageNew::UploadQuorbel(const IO::WFile& file)
{
    // The popup sizes itself to the window (at most 500 wide, 750 high above
    // a 774 high window); after a publish the home page refreshes this
    // profile's lists.
    auto* const popup = new Social::ForcedShareToQuorbelPopup(NavigationFrame(), true);
    popup->ImageFile = file;
    popup->IsSticker = file.IsSticker;
    popup->ShowOnRoot();
}

void ProfilePageNew::ListenCutoutPipe()
{
    // The picture stays in the pipe, as the editor reads it from there. While btnCutOut_Click
    // waits it opens the editor itself, and this method keeps out of it.
    if (cutoutAsked || openEditorForCutoutPipe.IsEmpty())
        return;
    OpenEditorForCutout();
}

// The picture has to be in its pipe already. This method adds the tool the editor is to start
// with, through a second pipe that is cleared first so no earlier tool is left in it, and passes
// the picture's pipe by name.
void ProfilePageNew::OpenEditorForCutout()
{
    ToolItem tool;
    tool.name = QStringLiteral("cutout");
    tool.section = QStringLiteral("Tools");
    const IO::Pipe<ToolItem> component(QStringLiteral("EditorComponentPipe"));
    component.Clear();
    component.Write(tool);
    AnalyticsLogger::Instance().EditorOpen(QStringLiteral("browser"));
    NavigationFrame()->Navigate(QStringLiteral("Editor"),
                                QVariantMap{{QStringLiteral("EditorOpenTime"), QDateTime::currentDateTime()},
                                            {QStringLiteral("DestinationImagePipe"), CutoutPipeName}});
}

// Builds the strip anew from the model's stickers, up to StickerStripLength of them. It runs after
// each page of posts, so the items of the last run have to go first.
void ProfilePageNew::ShowStickers()
{
    auto* const row = static_cast<QHBoxLayout*>(stickersStrip->layout());
    // Found by their object name, which spares the button for all stickers. Deleting a widget also
    // takes it out of its layout, so the positions below count from zero again.
    for (QPushButton* const old : stickersStrip->findChildren<QPushButton*>(QStringLiteral("stickerItem")))
        delete old;
    const QList<std::shared_ptr<Photo>> stickers = photoModel ? photoModel->Stickers() : QList<std::shared_ptr<Photo>>{};
    // Two thirds of a post's width, in whole pixels: the default 220 gives 146, and an icon of
    // 142.
    const int edge = static_cast<int>(std::floor(sizes.StickerSize()));
    for (int i = 0; i < std::min<int>(StickerStripLength, static_cast<int>(stickers.size())); ++i) {
        const std::shared_ptr<Photo> sticker = stickers.at(i);
        auto* const item = Button({}, QStringLiteral("stickerItem"), stickersStrip);
        ButtonDressCheck::KeepWords(*item);
        item->setFlat(true);
        item->setFixedSize(edge, edge);
        item->setIconSize(QSize(edge, edge) - QSize(4, 4));
        // Named by its title, as the feed's stickers are; one without a
        // title by what it is.
        item->setToolTip(sticker->title().isEmpty() ? AppResources::gen_sticker() : sticker->title());
        ProfileListDelegate::LoadAvatar(item, sticker->url());
        // The list is captured by value: a click browses the stickers this strip was built from,
        // even if the model has since been refreshed.
        connect(item, &QPushButton::clicked, this, [stickers, sticker] {
            PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(stickers), sticker);
        });
        row->insertWidget(i, item);
    }
    stickersStrip->setVisible(!stickers.isEmpty());
    seeAllStickers->setVisible(userInfo && userInfo->StickersSeeAllVisibility() == Platform::Visibility::Visible);
}

void ProfilePageNew::SeeAllStickers_Tapped()
{
    if (!userInfo)
        return;
    // The sticker page is given a finished address to read from instead of a user, so the user's
    // id is built into it here.
    const QUrl address = RequestController::CommunityAddress(&QuorbelRequestUrlConstructor::GetUserPublicStickersUrl,
                                                             {{QStringLiteral("id"), userInfo->id()}});
    NavigationFrame()->Navigate(
        QStringLiteral("StickerPage"),
        QVariantMap{{QStringLiteral("ContentUrl"), address.toString()},
                    {QStringLiteral("StickerPageTitle"), AppResources::gen_stickers()}});
}

void ProfilePageNew::settingsItem_Click() { NavigationFrame()->Navigate(QStringLiteral("SettingsPage")); }

// Signs out and brings the page back to how it was before it had a user. Nothing is touched when
// the signing out did not succeed.
QCoro::Task<void> ProfilePageNew::logoutItem_Click()
{
    const std::shared_ptr<Merovant> client = Client();
    if (!client)
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    auto leaving = client->Logout();
    const bool signedOut = co_await leaving;
    if (alive.expired() || !signedOut)
        co_return;
    // The kept request names the user who has just left; dropped, it is made anew from the next
    // keys.
    userShowReqController.reset();
    UserId.clear();
    Username.clear();
    userInfo.reset();
    // This has to come before the view is emptied: changing the tab calls rb_Checked, which would
    // put the posts model back into the view.
    rbPosts->setChecked(true);
    // The view and the page let go of the models before these are deleted below.
    mainView->setModel(nullptr);
    SetModel(emptyAdapter);
    delete photoModel;
    photoModel = nullptr;
    delete stasheryModel;
    stasheryModel = nullptr;
    firstLoad = true;
    if (Platform::Frame* const frame = get_PageFrame())
        while (frame->CanGoBack())
            frame->GoBack();
}

void ProfilePageNew::SetGoToTopButtonState(bool visible)
{
    BtnBorder->setVisible(visible);
}

void ProfilePageNew::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    UpdateAdColumns(event->size().width());
}

// Only watches and passes each event on. A new viewport width means new item sizes, a new strip
// size a new cut of the cover. The viewport is watched and not the page, because the list's width
// also changes when the ad columns come and go.
bool ProfilePageNew::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mainView->viewport() && event->type() == QEvent::Resize)
        LayoutGrid_SizeChanged();
    if (watched == coverImage && event->type() == QEvent::Resize)
        FitCover();
    return BasePage::eventFilter(watched, event);
}

// Makes a new banner for each side on each activation. The columns are shown only when an ad is
// really there, so a banner without one, or an exception while making it, leaves the page without
// them.
void ProfilePageNew::PlaceSideAds()
{
    if (AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone())
        return;
    const AdUnitEnum unit = IsSelfUser() ? AdUnitEnum::homePages : AdUnitEnum::other;
    try {
        for (QWidget* const column : {adSectionLeft, adSectionRight}) {
            // The banners of the last activation go first, or they would pile up in the column.
            // Only direct children are listed, as a banner deletes its own children and they must
            // not be deleted twice.
            qDeleteAll(column->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
            Platform::AdControl* const ad = AdvertisingManager::Instance().GetAdControl(AdsBannerEnum::Banner160_600, unit);
            column->layout()->addWidget(ad);
            // An ad arrives or fails long after this method has returned, so both signals have the
            // columns looked at again, with the page's width at that time.
            connect(ad, &Platform::AdControl::AdRefreshed, this, [this] { UpdateAdColumns(width()); });
            connect(ad, &Platform::AdControl::ErrorOccurred, this, [this] { UpdateAdColumns(width()); });
        }
    } catch (const std::exception&) {
        // No banner: the columns stay hidden.
    }
    UpdateAdColumns(width());
}

void ProfilePageNew::UpdateAdColumns(int width)
{
    // Phones have no side columns at any width, and elsewhere the page has to be wider than
    // AdsMinimumWidth. As long as AppModel is not initialized, the width alone decides.
    const bool wide = !(AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone()) && width > AdsMinimumWidth;
    // A column whose banner has no ad would be an empty strip.
    for (QWidget* const column : {adSectionLeft, adSectionRight})
        column->setVisible(wide && Platform::AdControl::HoldsAd(*column));
}

void ProfilePageNew::LayoutGrid_SizeChanged()
{
    // A viewport 700 wide gives three columns of (700 - 8) / 3 = 230.67, cut to 230 below. The
    // sizes have to be stored before the layout runs, as the delegate reads them from the page
    // while it measures; a viewport without width gives the defaults.
    sizes = sizes.ForWidth(mainView->viewport()->width());
    // Whole pixels: a cell one pixel too wide would wrap the last column.
    sizes.ItemsWidth = std::floor(sizes.ItemsWidth);
    mainView->doItemsLayout();
}

} // namespace Quorbel
