/*
 * Browses OneDrive in two tabs, the user's own folders and the shared ones, each with its own
 * stack of listings and its own grid. Load fetches the token and checks the first tab's button,
 * whose signal runs through HeaderBtn_Checked and SetSection to the first listing. A tapped folder
 * is pushed on its tab's stack and GoBack pops it; both end in ShowLevel, which shows the top of
 * the stack. A tapped photo goes into the pipe as a copy and closes the page. The path follows the
 * folder shown and is where Save uploads.
 */
#include "import/cloud/SkyDrivePage.h"

#include "api/answers/FailureText.h"
#include "api/outside/SkyDriveData.h"
#include "api/outside/SkyDriveDataModel.h"
#include "api/outside/SkyDriveRequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/FireAndForget.h"
#include "core/net/ImageDownloader.h"
#include "import/network/CloudFolderGrid.h"
#include "import/network/CloudPageRules.h"
#include "import/cloud/UploadAnswer.h"
#include "import/network/CloudAccounts.h"
#include "import/network/NetworkPick.h"
#include "import/network/OneDriveListing.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/widgets/AutoComplateTextBox.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace Quorbel::Import {

namespace {

// An empty path stands for a tab's root. The listing of the own tab starts from this id, and Save
// puts it in place of an empty path.
const QString OwnRoot = QStringLiteral("me/skydrive");
const QString SharedRoot = QStringLiteral("me/skydrive/shared");

} // namespace

void SkyDrivePage::RegisterPageType()
{
    Platform::PageRegistry::Register<SkyDrivePage>(QString::fromLatin1(PageType));
}

SkyDrivePage::SkyDrivePage(QWidget* parent)
    : BasePage(parent), LayoutRoot(new QWidget), LoadingControl(new Quorbel::LoadingControl),
      SkyDriveAppBarGrid(new QWidget), ImageNameTextBox(new AutoComplateTextBox), SaveBtn(new QPushButton),
      MyPicsSection(new QWidget), SharedSection(new QWidget), MyPicGridView(new CloudFolderGrid),
      GridView(new CloudFolderGrid), MyPhotosBtn(new QRadioButton), SharedBtn(new QRadioButton),
      BackButton(new QPushButton)
{
    setObjectName(QString::fromLatin1(PageType));
    SetPageTitle(QStringLiteral("OneDrive"));
    InitializeComponent();
    // A closed page must not sign in again for a list it no longer shows.
    const QPointer<SkyDrivePage> self(this);
    // The subscription belongs to the model class, not to one listing or to a Qt connection, so it
    // does not end with the page by itself. The returned handle is kept for the destructor.
    m_tokenExpired = SkyDriveDataModel::AddTokenExpired([self](SkyDriveDataModel*) {
        if (!self)
            return;
        ShowMessage::ShowErrorMessage(FailureText::SessionEnded());
        FireAndForget(self->Load());
    });
}

SkyDrivePage::~SkyDrivePage()
{
    // Without this the handler would stay registered after the page is gone and be called for
    // nothing.
    SkyDriveDataModel::RemoveTokenExpired(m_tokenExpired);
}

void SkyDrivePage::InitializeComponent()
{
    auto* layout = new QVBoxLayout(LayoutRoot);
    auto* headers = new QHBoxLayout;
    MyPhotosBtn->setObjectName(QStringLiteral("MyPhotosBtn"));
    MyPhotosBtn->setText(AppResources::social_my_photos());
    SharedBtn->setObjectName(QStringLiteral("SharedBtn"));
    SharedBtn->setText(AppResources::cloud_shared());
    // The group makes the two buttons exclusive: checking one unchecks the other.
    auto* tabs = new QButtonGroup(this);
    tabs->addButton(MyPhotosBtn);
    tabs->addButton(SharedBtn);
    BackButton->setFlat(true);
    ThemeIcon::Dress(*BackButton, QStringLiteral("go-up"), {}, AppResources::gen_up());
    headers->addWidget(BackButton);
    headers->addWidget(MyPhotosBtn);
    headers->addWidget(SharedBtn);
    headers->addStretch(1);
    layout->addLayout(headers);
    // Both sections stand in the same layout with the same stretch. As one of them is hidden at a
    // time, the visible one takes all the room.
    for (auto [section, grid] : {std::pair{MyPicsSection, MyPicGridView}, std::pair{SharedSection, GridView}}) {
        auto* inner = new QVBoxLayout(section);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(grid);
        layout->addWidget(section, 1);
    }
    SharedSection->setVisible(false);
    auto* bar = new QHBoxLayout(SkyDriveAppBarGrid);
    bar->setContentsMargins(0, 0, 0, 0);
    SaveBtn->setText(AppResources::gen_save());
    ThemeIcon::Dress(*SaveBtn, QStringLiteral("document-save"));
    // The field shows a proposed name, never a hint: it is named as the save
    // dialog's own name field is.
    ImageNameTextBox->setAccessibleName(AppResources::sin_share_save_to_sd_filename());
    bar->addWidget(ImageNameTextBox, 1);
    bar->addWidget(SaveBtn);
    layout->addWidget(SkyDriveAppBarGrid);
    // In no layout, so that it can cover the page; resizeEvent gives it its size.
    LoadingControl->setParent(LayoutRoot);
    LoadingControl->SetIsVisible(false);
    SetPageContent(LayoutRoot);

    connect(SaveBtn, &QPushButton::clicked, this, [this] { FireAndForget(SaveBtn_Click()); });
    // The button takes the same way as the back key, with arguments made just for the call.
    connect(BackButton, &QPushButton::clicked, this, [this] {
        BackKeyPressedEventArgs e;
        GoBack(e);
    });
    connect(MyPicGridView, &CloudFolderGrid::Tapped, this, [this](int row) { FireAndForget(ListViewBase_OnItemClick(row)); });
    connect(GridView, &CloudFolderGrid::Tapped, this, [this](int row) { FireAndForget(SharedListViewBase_OnItemClick(row)); });
    // The grid is captured with the row, because a row number alone does not tell which tab it
    // belongs to.
    for (CloudFolderGrid* grid : {MyPicGridView, GridView})
        connect(grid, &CloudFolderGrid::TileAdded, this, [this, grid](int row) { FireAndForget(ShowThumb(grid, row)); });
    for (QRadioButton* button : {MyPhotosBtn, SharedBtn})
        connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
            // A change of tab makes both buttons signal, one unchecked and one checked; only the
            // checked one names the new tab.
            if (checked)
                HeaderBtn_Checked(button);
        });
}

// Null until the first listing of the own tab has been pushed.
SkyDriveDataModel* SkyDrivePage::DataModel() const
{
    return m_models.IsEmpty() ? nullptr : m_models.Shown().model.get();
}

SkyDriveDataModel* SkyDrivePage::SharedDataModel() const
{
    return m_sharedModels.IsEmpty() ? nullptr : m_sharedModels.Shown().model.get();
}

void SkyDrivePage::LoadState(LoadStateEventArgs& e)
{
    CloudPageRules::Parameters opened = CloudPageRules::ReadParameters(GetStateDictionary(e));
    IsUpload = opened.isUpload;
    File = std::move(opened.file);
    DesinationPipe = std::move(opened.pipe);
    ImageNameTextBox->setText(CloudPageRules::ProposedUploadName());
    FireAndForget(Load());
}

QCoro::Task<void> SkyDrivePage::Load()
{
    const QPointer<SkyDrivePage> self(this);
    try {
        const std::optional<QString> token = co_await SignedInToken(OutsideAccount::Live);
        if (!self)
            co_return;
        if (!token) {
            ShowMessage::ShowPopup(ShowMessage::NetworkErrorText());
            GetNavigationHelper()->GoBack();
            co_return;
        }
        accessToken = *token;
        // Checking the button is what starts the first listing, through its toggled signal. The
        // token must be stored before, since the listing is made with it.
        MyPhotosBtn->setChecked(true);
    } catch (...) {
        if (self)
            GetNavigationHelper()->GoBack();
    }
}

void SkyDrivePage::HeaderBtn_Checked(QObject* sender)
{
    // The tab is told by the object names set in InitializeComponent, not by the translated
    // captions. A button renamed in only one of the two places would do nothing when pressed.
    const QString name = sender ? sender->objectName() : QString();
    ImportPageTab tab = ImportPageTab::None;
    if (name == QLatin1String("MyPhotosBtn"))
        tab = ImportPageTab::MyPhotos;
    else if (name == QLatin1String("SharedBtn"))
        tab = ImportPageTab::Shared;
    // Choosing the tab already shown changes nothing and asks for nothing.
    if (tab == ImportPageTab::None || tab == selectedTab)
        return;
    selectedTab = tab;
    SetSection();
}

void SkyDrivePage::SetSection()
{
    if (selectedTab == ImportPageTab::None)
        return;
    const bool own = selectedTab == ImportPageTab::MyPhotos;
    MyPicsSection->setVisible(own);
    SharedSection->setVisible(!own);
    SkyDriveAppBarGrid->setVisible(own);
    Stack& stack = own ? m_models : m_sharedModels;
    // A tab with no listing yet, or one whose shown listing has no rows, is asked for from its
    // root.
    if (stack.IsEmpty() || stack.Shown().model->rowCount() == 0) {
        if (own)
            GetMyPhotos();
        else
            GetSharedPics();
        return;
    }
    // The tab comes back as it was left, its folder the upload target.
    m_path = stack.Shown().path;
    // The tab's grid still holds its tiles, so only the page's model has to change and ShowLevel
    // is not needed.
    SetModel(PageModelFor(*stack.Shown().model));
}

void SkyDrivePage::GetMyPhotos()
{
    // Saving is offered in the own tab only; GetSharedPics hides the bar.
    SkyDriveAppBarGrid->setVisible(true);
    m_models.Push(MakeOneDriveListing(OwnRoot, accessToken, true), QString());
    m_path.clear();
    ShowLevel(m_models, MyPicGridView);
}

void SkyDrivePage::GetSharedPics()
{
    SkyDriveAppBarGrid->setVisible(false);
    m_sharedModels.Push(MakeOneDriveListing(SharedRoot, accessToken, false), QString());
    m_path.clear();
    ShowLevel(m_sharedModels, GridView);
}

// Shows whatever is on top of the stack, so the push or pop must come first.
void SkyDrivePage::ShowLevel(Stack& stack, CloudFolderGrid* grid)
{
    const std::shared_ptr<SkyDriveDataModel> model = stack.Shown().model;
    SetModel(PageModelFor(*model));
    // The inner pointer is a plain one, valid because the grid is handed the shared pointer to the
    // same listing.
    grid->Show(model, [model = model.get()](int row) {
        // The second value of the tile is true for whatever is not a photo: "album" gives true,
        // "photo" gives false.
        const SkyDriveData& item = *model->Items().at(row);
        return CloudFolderGrid::Tile{item.name, item.type != QLatin1String("photo")};
    });
    // The address of the stack tells the tabs apart, so callers must pass the member itself and
    // not a copy.
    emit PropertyChanged(&stack == &m_models ? QStringLiteral("DataModel") : QStringLiteral("SharedDataModel"));
}

QCoro::Task<void> SkyDrivePage::ShowThumb(CloudFolderGrid* grid, int row)
{
    const QPointer<SkyDrivePage> self(this);
    const auto* model = dynamic_cast<const SkyDriveDataModel*>(grid->Shown().get());
    // The thumbnail is the second entry of the item's images, so an item with fewer than two keeps
    // its name alone. The model is null when the grid shows no listing.
    if (!model || row >= model->rowCount() || model->Items().at(row)->images.size() < 2)
        co_return;
    // Taken before the wait, this keeps alive the listing that the plain pointer above refers to.
    // It also serves afterwards to tell whether the grid still shows it.
    const std::shared_ptr<Network::DataModel::NetworkDataModelBase> shown = grid->Shown();
    const std::shared_ptr<SkyDriveData> item = model->Items().at(row);
    ImageCache::ImageDownloader::Bitmap thumb;
    try {
        thumb = co_await ImageCache::ImageDownloader::GetImageAsync(item->images.at(1).source);
    } catch (...) {
        // A tile without its picture still names the photo.
    }
    // The row is found again by the item's pointer, as rows may have been added or removed during
    // the download.
    if (self && thumb && grid->Shown() == shown)
        grid->SetThumb(static_cast<int>(model->Items().indexOf(item)), thumb->Picture());
}

QCoro::Task<void> SkyDrivePage::ListViewBase_OnItemClick(int row)
{
    return OnItemClick(m_models, MyPicGridView, row);
}

QCoro::Task<void> SkyDrivePage::SharedListViewBase_OnItemClick(int row)
{
    return OnItemClick(m_sharedModels, GridView, row);
}

// Shared by both tabs: the caller passes the stack and the grid that belong together. Both are
// members of the page, so after the wait they may be touched only once the page is known to be
// alive.
QCoro::Task<void> SkyDrivePage::OnItemClick(Stack& stack, CloudFolderGrid* grid, int row)
{
    if (stack.IsEmpty() || row < 0 || row >= stack.Shown().model->rowCount())
        co_return;
    const QPointer<SkyDrivePage> self(this);
    // Copied, because the listing may change or go away while the item is being handled.
    const SkyDriveData item = *stack.Shown().model->Items().at(row);
    std::shared_ptr<SkyDriveDataModel> folder = co_await ItemSelected(item);
    // No folder means the item was a photo or could not be opened, and ItemSelected has already
    // finished with it.
    if (!self || !folder)
        co_return;
    stack.Push(std::move(folder), item.id);
    // The id just pushed is also the upload target, so Save puts the picture into the folder being
    // shown.
    m_path = item.id;
    ShowLevel(stack, grid);
    // For a folder, ItemSelected leaves the cover up and it is taken down here; in its other
    // outcomes it hides the cover itself while the page lives.
    LoadingControl->SetIsVisible(false);
}

// Gives back a listing for an album or folder and null for the rest, having handled a photo
// itself. The item is taken by value, so that it lives in the coroutine through the waits.
QCoro::Task<std::shared_ptr<SkyDriveDataModel>> SkyDrivePage::ItemSelected(SkyDriveData item)
{
    LoadingControl->SetIsVisible(true);
    LoadingControl->raise();
    if (item.type == QLatin1String("album") || item.type == QLatin1String("folder"))
        co_return MakeOneDriveListing(item.id, accessToken, true);
    // A photo has nowhere to go without a pipe, and other types have nothing to open, so the cover
    // goes down and the tap ends.
    if (item.type != QLatin1String("photo") || !DesinationPipe) {
        LoadingControl->SetIsVisible(false);
        co_return {};
    }
    const QPointer<SkyDrivePage> self(this);
    std::optional<IO::WFile> copy;
    std::exception_ptr failure;
    try {
        const std::optional<IO::WFile> download = co_await ImageCache::ImageDownloader::PrefetchImageAsync(item.source);
        // The editor gets its own copy: the cache may evict its file while
        // the picture is still being edited.
        if (download && self)
            copy = co_await NetworkPick::PrivateCopyAsync(*download, download->OriginSources);
    } catch (...) {
        // Kept and not shown yet, so that success and failure both pass the check for the page and
        // hide the cover first.
        failure = std::current_exception();
        copy.reset();
    }
    if (!self)
        co_return {};
    LoadingControl->SetIsVisible(false);
    // Reached also without an exception, when the download or the copy came back empty; the plain
    // network message is then shown.
    if (!copy) {
        // Why the photo did not come, where the download said.
        ShowMessage::ShowPopup(failure ? FailureText::Of(failure) : ShowMessage::NetworkErrorText());
        co_return {};
    }
    // The pipe is written before the page is left. The empty result then keeps OnItemClick from
    // pushing a level.
    DesinationPipe->Write(*copy);
    AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::one_drive);
    GetNavigationHelper()->GoBack();
    co_return {};
}

void SkyDrivePage::GoBack(BackKeyPressedEventArgs& e)
{
    e.Handled = true;
    // Each tab backs through the folders it opened itself.
    const bool shared = selectedTab == ImportPageTab::Shared;
    Stack& stack = shared ? m_sharedModels : m_models;
    // Pop fails when there is no earlier folder in this tab, and then the page itself is left.
    // From a folder opened at the root, the first step back shows the root with an empty path and
    // the second one closes the page.
    if (!stack.Pop()) {
        GetNavigationHelper()->GoBack();
        return;
    }
    m_path = stack.Shown().path;
    ShowLevel(stack, shared ? GridView : MyPicGridView);
}

QCoro::Task<void> SkyDrivePage::SaveBtn_Click()
{
    const QPointer<SkyDrivePage> self(this);
    // A second press during the upload would send the picture twice.
    SaveBtn->setEnabled(false);
    LoadingControl->SetIsVisible(true);
    LoadingControl->raise();
    try {
        const QString name = ImageNameTextBox->text() + QStringLiteral(".png");
        SkyDriveRequestController upload([](IUrlRequest& r) { return QuorbelRequestUrlConstructor::GetLiveBaseUrl(r); },
                                         &QuorbelRequestUrlConstructor::PostLiveFolderUrl,
                                         BaseRequestController::Type::Post);
        upload.SetAuthorizationProparty({QStringLiteral("Bearer"), accessToken});
        // At the root the path is empty and the folder sent is "me/skydrive"; in an opened folder
        // it is that folder's id.
        upload.Parameters().Set("FolderId", m_path.isEmpty() ? OwnRoot : m_path);
        upload.Parameters().Set("state", name);
        upload.FileProperty = BaseRequestController::FileTable{{File, name}};
        const HttpAnswer answer = co_await upload.DoRequestAsync();
        if (self) {
            // A token renewed while finishing is stored on the page, so a later upload uses it.
            auto finishing = FinishCloudSaveAsync(answer, OutsideAccount::Live, QPointer<BasePage>(self.data()),
                                                  [self](const QString& token) { self->accessToken = token; });
            co_await finishing;
        }
    } catch (...) {
        // No network or an unreadable picture: the page stays for another try.
        if (self)
            ShowMessage::ShowErrorMessage(FailureText::Of(std::current_exception()));
    }
    // The page may have closed during the upload; if it is still there, the button and cover are
    // restored after success and failure alike.
    if (!self)
        co_return;
    LoadingControl->SetIsVisible(false);
    SaveBtn->setEnabled(true);
}

void SkyDrivePage::LayoutRoot_SizeChanged(double width)
{
    // Both grids get the size, so the hidden tab already has the right tiles when it is shown.
    m_itemSize = CloudPageRules::ItemSizeFor(width);
    MyPicGridView->SetTileSide(m_itemSize);
    GridView->SetTileSide(m_itemSize);
    emit PropertyChanged(QStringLiteral("ItemSize"));
}

void SkyDrivePage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    LoadingControl->setGeometry(LayoutRoot->rect());
    LayoutRoot_SizeChanged(LayoutRoot->width());
}

} // namespace Quorbel::Import
