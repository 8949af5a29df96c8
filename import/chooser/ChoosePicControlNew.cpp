#include "import/chooser/ChoosePicControlNew.h"

#include "api/actions/SignInCheck.h"
#include "api/answers/FailureText.h"

#include "api/client/Merovant.h"
#include "api/oauth/InstagramOAuthUtils.h"
#include "api/outside/DropBoxDataModel.h"
#include "api/outside/FbDataModel.h"
#include "api/outside/IListingFailure.h"
#include "api/outside/IOutsideTokens.h"
#include "api/outside/InstagramDataModel.h"
#include "api/outside/SkyDriveData.h"
#include "api/outside/SkyDriveDataModel.h"
#include "api/records/community/Photo.h"
#include "import/network/CloudAccounts.h"
#include "import/network/CommunityPhotoLists.h"
#include "import/network/DropboxListing.h"
#include "import/network/InstagramListing.h"
#include "import/network/NetworkPick.h"
#include "import/network/OneDriveListing.h"
#include "foundation/settings/LocalStorageManager.h"

#include "resources/Detail.h"
#include "resources/EditionsDetailsManager.h"
#include "controls/banners/BannerCollection.h"
#include "controls/banners/BannerStrip.h"
#include "controls/network/NetworkErrorControl.h"
#include "controls/popups/ChoosePicNew.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/async/QueuedStart.h"
#include "core/files/RunOnPool.h"
#include "core/files/StorageFolders.h"
#include "core/files/TempStream.h"
#include "core/imaging/BitmapBin.h"
#include "core/imaging/BitmapImage.h"
#include "core/imaging/ImageDecoder.h"
#include "core/net/WebException.h"
#include "import/chooser/ChoosePicExt.h"
#include "import/chooser/SourceSignInFailure.h"
#include "resources/DetailArgs.h"
#include "import/chooser/CollageDetailDelegate.h"
#include "import/chooser/CollageDetailsModel.h"
#include "import/chooser/CollageFunctions.h"
#include "import/chooser/ICameraPopup.h"
#include "import/chooser/OriginRecord.h"
#include "import/chooser/PictureMetadata.h"
#include "import/folders/FolderPictures.h"
#include "import/recents/ChoosePicFileManager.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/UnhandledFailure.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/VectorResource.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/popups/PopupFrame.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace Quorbel::Controls {

namespace {

QString Text(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(english));
}

QString SomethingWrongText() { return Text("something_wrong", "Something went wrong."); }

// The picture at address as a file of the image cache. A failure (a
// refusal, a missing picture, no connection, a cancellation) is thrown, for
// TellPickFailure.
QCoro::Task<std::optional<IO::WFile>> Fetch(QUrl address, CancellationToken cancel)
{
    co_return co_await ImageCache::ImageDownloader::PrefetchImageAsync(address, cancel);
}

// What a tap whose download failed tells: nothing when it was cancelled (the
// user asked for that), else the words of the failure mapping.
void TellPickFailure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const OperationCanceledException&) {
        return;
    } catch (...) {
    }
    ShowMessage::ShowErrorMessage(FailureText::Of(failure));
}

// A download that ended without a failure and without a file: nothing the
// answer named could be had.
void TellNothingCame() { ShowMessage::ShowErrorMessage(FailureText::Unreadable()); }

bool IsPhone()
{
    try {
        return AppModel::CurrentModel().IsPhone();
    } catch (const std::exception&) {
        return false;
    }
}

QStringList PickWithDialog(QWidget* parent, bool multiSelect, const QStringList& extensions)
{
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << u'*' + extension;
    const QString filter = QStringLiteral("%1 (%2)").arg(AppResources::gen_images(), patterns.join(u' '));
    // A new account may have no picture folder yet. Given a folder that does
    // not exist, the dialog would start in the one above it; looking for a
    // picture is no reason to create one, so the home folder it is.
    const QString library = IO::StorageFolders::PicturesLibrary().Path();
    const QString start = QFileInfo(library).isDir() ? library : QDir::homePath();
    if (multiSelect)
        return QFileDialog::getOpenFileNames(parent, {}, start, filter);
    const QString file = QFileDialog::getOpenFileName(parent, {}, start, filter);
    return file.isEmpty() ? QStringList() : QStringList{file};
}

QIcon TileIcon(const QImage& image)
{
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// A source's packaged vector icon, drawn at the list's icon side; null when
// the package lacks it, which leaves the entry its name alone.
QIcon SourceIcon(const QString& key, int side)
{
    QSvgRenderer renderer;
    try {
        renderer.load(VectorResource::ResourceDictionary().Lookup(key));
    } catch (const std::exception&) {
        return {};
    }
    if (!renderer.isValid())
        return {};
    QPixmap picture(side * 2, side * 2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    return QIcon(picture);
}

// One of the packaged tile icons; null when the package lacks it, which
// leaves the tile its caption alone.
QImage PackagedIcon(const QString& name)
{
    return QImage(IO::WFile(QStringLiteral("ms-appx:///Assets/resources/icons/") + name).FileFullPath());
}

QCoro::Task<QImage> DecodeWholeFile(QString path)
{
    auto decoding = IO::Detail::RunOnPoolAsync([path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + path).toStdString());
        return Imaging::ImageDecoder::Decode(file);
    });
    co_return co_await decoding;
}

} // namespace

ChoosePicControlNew::FilePicker ChoosePicControlNew::PickFiles = PickWithDialog;

ChoosePicControlNew::ChoosePicControlNew(QWidget* parent)
    : ChoosePicControlNew(InAppManagers::ChoosePicFileManager::Instance(), parent)
{
}

ChoosePicControlNew::ChoosePicControlNew(InAppManagers::ChoosePicFileManager& manager, QWidget* parent)
    : QWidget(parent), CategoriesList(new QListWidget), recentPanel(new QWidget), RecentGridView(new QListWidget),
      PageView(new QListWidget), LoadControl(new QLabel), NoDataSection(new QLabel),
      ListingError(new NetworkErrorControl), SearchSection(new QWidget),
      SearchInRWKTBox(new QLineEdit), collagesTextGrid(new QWidget), collagesGrid(new QWidget),
      collageListView(new QListView), collageSourceView(new QListWidget), m_manager(manager), m_categories(std::make_shared<Categories>()),
      m_categoryFolders(std::make_shared<Categories>()), m_recentImageSources(std::make_shared<RecentItems>()),
      m_pageItems(std::make_shared<FolderItems>()), m_collageSource(std::make_shared<CollageItems>()),
      m_collageDetails(new CollageDetailsModel(this)), m_alive(std::make_shared<bool>(true))
{
    InitializeComponent();
    emit PropertyChanged(QStringLiteral("RecentImageSources"));
    emit PropertyChanged(QStringLiteral("Categories"));
    Follow(m_recentImageSources);
    FollowCategories();
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Unloaded, this,
            &ChoosePicControlNew::ChoosePicControlNew_Unloaded);
}

ChoosePicControlNew::~ChoosePicControlNew()
{
    *m_alive = false;
    IsFolderLoading = false;
    // The bar holds the listing by a plain pointer.
    ListingError->set_Model(nullptr);
    // A chooser that is its own window hides it while QWidget tears down,
    // after this part of the object is gone: the watch must not see that.
    disconnect(m_windowVisibility);
}

void ChoosePicControlNew::InitializeComponent()
{
    setObjectName(QStringLiteral("ChooseControl"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CategoriesList, 1);
    layout->addWidget(recentPanel, 1);
    CategoriesList->setObjectName(QStringLiteral("CategoriesList"));
    CategoriesList->setIconSize(QSize(SourceIconSide, SourceIconSide));
    CategoriesList->setSpacing(6);
    CategoriesList->setVisible(false);

    auto* panel = new QVBoxLayout(recentPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    recentPanel->setObjectName(QStringLiteral("recentPanel"));
    auto* search = new QHBoxLayout(SearchSection);
    search->addWidget(SearchInRWKTBox);
    SearchSection->setVisible(false);
    panel->addWidget(SearchSection);
    for (QListWidget* grid : {RecentGridView, PageView}) {
        grid->setViewMode(QListView::IconMode);
        grid->setResizeMode(QListView::Adjust);
        grid->setMovement(QListView::Static);
        grid->setUniformItemSizes(true);
        // The cells carry their own gap (SizeTiles); a spacing on top would
        // push the last tile of a row onto the next one.
        grid->setSpacing(0);
        panel->addWidget(grid, 1);
    }
    RecentGridView->setObjectName(QStringLiteral("RecentGridView"));
    PageView->setObjectName(QStringLiteral("PageView"));
    PageView->setVisible(false);
    NoDataSection->setText(Text("gen_no_photos", "No photos"));
    NoDataSection->setAlignment(Qt::AlignCenter);
    NoDataSection->setVisible(false);
    panel->addWidget(NoDataSection);
    ListingError->setObjectName(QStringLiteral("ListingError"));
    ListingError->NoNetworkTextBlock->setWordWrap(true);
    // A later page that fails says so under the tiles already shown.
    ListingError->set_ShowsPagingErrors(true);
    ListingError->set_FailureText([this] {
        if (m_signInFailure && ListingError->Model() == m_signInFailure.get())
            return m_signInFailure->Why();
        const auto* kept = dynamic_cast<const IListingFailure*>(m_shownListing.get());
        const std::exception_ptr failure = kept ? kept->LastFailure() : nullptr;
        return failure ? FailureText::Of(failure) : QString();
    });
    // The indicator shows while the retried request runs.
    connect(ListingError->RetryButton, &QPushButton::clicked, this, [this] {
        LoadControl->setVisible(true);
        LoadControl->raise();
    });
    panel->addWidget(ListingError);
    auto* collages = new QVBoxLayout(collagesGrid);
    collages->setContentsMargins(0, 0, 0, 0);
    collages->addWidget(collageSourceView);
    collages->addWidget(collageListView);
    collageSourceView->setObjectName(QStringLiteral("collageSourceView"));
    collageSourceView->setFlow(QListView::LeftToRight);
    collageSourceView->setWrapping(false);
    collageSourceView->setIconSize(QSize(ChosenPictureSide, ChosenPictureSide));
    collageSourceView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    collageSourceView->setFixedHeight(ChosenPictureSide + collageSourceView->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                      2 * collageSourceView->frameWidth() + 8);
    connect(collageSourceView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { collageSource_ItemClick(collageSourceView->row(item)); });
    // The strip follows the chosen pictures however they change.
    connect(m_collageSource.get(), &CollageItems::Inserted, this, &ChoosePicControlNew::ShowChosenPictures);
    connect(m_collageSource.get(), &CollageItems::Removed, this, &ChoosePicControlNew::ShowChosenPictures);
    connect(m_collageSource.get(), &CollageItems::Reset, this, &ChoosePicControlNew::ShowChosenPictures);
    // One row of template previews, scrolled sideways.
    const QSize tile(static_cast<int>(CollagePreviewSize), static_cast<int>(CollagePreviewSize));
    collageListView->setObjectName(QStringLiteral("collageListView"));
    collageListView->setModel(m_collageDetails);
    collageListView->setItemDelegate(new CollageDetailDelegate(tile, collageListView));
    collageListView->setFlow(QListView::LeftToRight);
    collageListView->setWrapping(false);
    collageListView->setUniformItemSizes(true);
    collageListView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    collageListView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(collageListView, &QListView::clicked, this,
            [this](const QModelIndex& index) { CollageListView_ItemClick(index.row()); });
    collageListView->setFixedHeight(collageListView->itemDelegate()->sizeHint({}, {}).height() +
                                    collageListView->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                    2 * collageListView->frameWidth());
    auto* hint = new QLabel(Text("tooltip_create_collage", "Select photos to create collage"));
    hint->setAlignment(Qt::AlignCenter);
    new QVBoxLayout(collagesTextGrid);
    collagesTextGrid->layout()->addWidget(hint);
    collagesGrid->setVisible(false);
    collagesTextGrid->setVisible(false);
    panel->addWidget(collagesTextGrid);
    panel->addWidget(collagesGrid);

    LoadControl->setParent(this);
    LoadControl->setObjectName(QStringLiteral("LoadControl"));
    LoadControl->setText(QStringLiteral("…"));
    LoadControl->setAlignment(Qt::AlignCenter);
    LoadControl->setVisible(false);
    LoadControl->installEventFilter(this);
    // A right click on a stored recent asks to delete it.
    RecentGridView->viewport()->installEventFilter(this);
    PageView->viewport()->installEventFilter(this);

    connect(CategoriesList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { CategoriesList_ItemClick(CategoriesList->row(item)); });
    connect(RecentGridView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { FireAndForget(RecentGridView_ItemClick(RecentGridView->row(item))); });
    connect(PageView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { FireAndForget(PageView_ItemClick(PageView->row(item))); });
    connect(PageView->verticalScrollBar(), &QScrollBar::valueChanged, this, &ChoosePicControlNew::AskForMoreTiles);
    connect(SearchInRWKTBox, &QLineEdit::returnPressed, this, &ChoosePicControlNew::SearchInRWK);
}

void ChoosePicControlNew::Configure(bool withoutQuorbel, bool isMultiSelect, QWidget* downArrow, Host host,
                                    bool banner)
{
    withoutQuorbelButton = withoutQuorbel;
    m_isMultiSelect = isMultiSelect;
    emit PropertyChanged(QStringLiteral("collageBannerVisibility"));
    m_downArrow = downArrow;
    m_host = std::move(host);
    showBanner = banner;
}

void ChoosePicControlNew::SetDesinationPipe(const IO::Pipe<IO::WFile>& pipe)
{
    m_desinationPipe.emplace(pipe.Name());
}

void ChoosePicControlNew::SetCollagePipe(const IO::PipeBase& pipe)
{
    m_collagePipe.emplace(pipe);
}

bool ChoosePicControlNew::IsCategoriesListVisible() const
{
    return !CategoriesList->isHidden();
}

bool ChoosePicControlNew::IsSearchSectionVisible() const
{
    return !SearchSection->isHidden();
}

// ---- loading and the source list

void ChoosePicControlNew::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ChoosePicControl_Loaded();
}

void ChoosePicControlNew::ChoosePicControl_Loaded()
{
    if (parentWidget())
        resize(parentWidget()->width(), height());
    if (isFirstLoad) {
        isFirstLoad = false;
        if (m_host.SetHeader)
            m_host.SetHeader(Text("gen_recent", "Recent"));
        ChoosePicRecentItem camera;
        camera.IsCamera = true;
        m_recentImageSources->Append(camera);
        if (!m_isMultiSelect) {
            ChoosePicRecentItem background;
            background.IsBackground = true;
            m_recentImageSources->Append(background);
        }
        FireAndForget(m_manager.GetAllRecents(m_recentImageSources, IsPhone()));
    }
    if (m_categories->Count() == 0)
        InitilizeCategories();
    if (m_isMultiSelect)
        FireAndForget(InitilizeCollage());
    WatchWindowVisibility();
}

void ChoosePicControlNew::ChoosePicControlNew_Unloaded()
{
    disconnect(m_windowVisibility);
    m_watchedWindow.clear();
}

void ChoosePicControlNew::WatchWindowVisibility()
{
    // One watch at a time: a second load of the same window (a restored
    // window shows its widgets again) must not double the refreshes.
    QWindow* const handle = window()->windowHandle();
    if (!handle || (handle == m_watchedWindow && m_windowVisibility))
        return;
    disconnect(m_windowVisibility);
    m_watchedWindow = handle;
    const auto shown = [](QWindow::Visibility visibility) {
        return visibility != QWindow::Hidden && visibility != QWindow::Minimized;
    };
    m_windowVisible = shown(handle->visibility());
    m_windowVisibility = connect(handle, &QWindow::visibilityChanged, this, [this, shown](QWindow::Visibility now) {
        if (shown(now) == m_windowVisible)
            return;
        m_windowVisible = shown(now);
        Current_VisibilityChanged(m_windowVisible);
    });
}

void ChoosePicControlNew::Current_VisibilityChanged(bool Visible)
{
    if (Visible)
        SetImagesForCollageDetails(true);
}

const ChoosePicControlNew::CollageDetails& ChoosePicControlNew::ListCollageDetails() const
{
    return m_collageDetails->Items();
}

void ChoosePicControlNew::set_ListCollageDetails(CollageDetails value)
{
    m_collageDetails->SetDetails(std::move(value));
    emit PropertyChanged(QStringLiteral("ListCollageDetails"));
}

QCoro::Task<void> ChoosePicControlNew::InitilizeCollage()
{
    if (std::exchange(m_collageLoadStarted, true))
        co_return;
    set_ListCollageDetails({});
    const QPointer<ChoosePicControlNew> self(this);
    try {
        auto reading = Resources::EditionsDetailsManager::Instance().GetCustomCollages();
        const std::optional<Resources::Categories> categories = co_await reading;
        if (!self || !categories)
            co_return;
        CollageDetails templates;
        for (qsizetype c = 0; c < categories->size(); ++c) {
            const QList<std::shared_ptr<Resources::Detail>>& items = categories->at(c)->items;
            for (qsizetype i = 0; i < items.size(); ++i) {
                items[i]->name = QStringLiteral("%1-%2").arg(c).arg(i);
                templates.push_back(items[i]);
            }
        }
        std::stable_sort(templates.begin(), templates.end(),
                         [](const auto& a, const auto& b) { return a->cellCount < b->cellCount; });
        set_ListCollageDetails(templates);
        if (!templates.isEmpty())
            maxCellCount = templates.back()->cellCount;
        SetImagesForCollageDetails(false);
    } catch (...) {
        // The templates are part of the program: a list that does not read
        // is a fault to report. Collage mode then takes no picture.
        Platform::UnhandledFailure::RunGuarded([failure = std::current_exception()] { std::rethrow_exception(failure); });
    }
}

void ChoosePicControlNew::InitilizeCategories()
{
    // The network sources come first, the pictures on this computer after
    // them. Their names are the services' own, never translated.
    const auto network = [this](const char* name, const char* icon, std::function<QCoro::Task<void>()> open) {
        ChoosePicCategoryItem entry;
        entry.Name = QString::fromLatin1(name);
        entry.Action = [open = std::move(open)] { FireAndForget(open()); };
        entry.SVGPath = QString::fromLatin1(icon);
        m_categories->Append(entry);
    };
    network("Reworkable", "PRecentReworkable", [this] { return Reworkable_Click(); });
    if (!withoutQuorbelButton)
        network("Quorbel", "PRecentQuorbel", [this] { return Quorbel_Click(); });
    network("Facebook", "PRecentFB", [this] { return Facebook_Click(); });
    network("Dropbox", "PRecentDropbox", [this] { return Dropbox_Click(); });
    network("Instagram", "PRecentInstagram", [this] { return Instagran_Click(); });
    network("One Drive", "PRecentOneDrive", [this] { return Skydrive_Click(); });
    ChoosePicCategoryItem recent;
    recent.Name = Text("gen_recent", "Recent");
    recent.Action = [this] { Recent_Click(); };
    recent.SVGPath = QStringLiteral("PRecentFolder");
    m_categories->Append(recent);
    ChoosePicCategoryItem gallery;
    gallery.Name = Text("button_choose_from_gallery", "Choose From Gallery");
    gallery.Action = [this] { FireAndForget(Gallery_Click()); };
    gallery.SVGPath = QStringLiteral("PRecentGallery");
    m_categories->Append(gallery);
    ChoosePicCategoryItem more;
    more.Name = Text("gen_more", "More");
    more.Action = [this] { More_Click(); };
    more.SVGPath = QStringLiteral("PRecentMore");
    more.IsMore = true;
    m_categories->Append(more);
    FireAndForget(InitilizeImageFolders());
}

QCoro::Task<void> ChoosePicControlNew::InitilizeImageFolders()
{
    const std::shared_ptr<bool> alive = m_alive;
    const std::shared_ptr<Categories> folders = m_categoryFolders;
    try {
        const QString library = IO::StorageFolders::PicturesLibrary().Path();
        auto listing = IO::Detail::RunOnPoolAsync([library] {
            return QDir(library).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        });
        const QFileInfoList subFolders = co_await listing;
        for (const QFileInfo& folder : subFolders) {
            ChoosePicCategoryItem entry;
            entry.Name = folder.fileName();
            entry.IsFolder = true;
            entry.FolderPath = folder.filePath();
            entry.SVGPath = QStringLiteral("PRecentFolder");
            entry.Icon = co_await ChoosePicExt::GetFolderThumbImage(folder.filePath());
            if (!*alive)
                co_return;
            entry.ActionPath = [this](const QString& path) { FireAndForget(Folder_Click(path)); };
            folders->Append(std::move(entry));
        }
    } catch (...) {
        // The entries found so far stay.
    }
}

void ChoosePicControlNew::FollowCategories()
{
    connect(m_categories.get(), &ObservableItemsSignals::Inserted, this, [this](int index) {
        const ChoosePicCategoryItem& entry = m_categories->At(index);
        QIcon icon = TileIcon(entry.Icon);
        if (icon.isNull() && !entry.IsPNGPath && !entry.SVGPath.isEmpty())
            icon = SourceIcon(entry.SVGPath, CategoriesList->iconSize().height());
        auto* item = new QListWidgetItem(icon, entry.Name);
        item->setData(Qt::UserRole, entry.SVGPath);
        CategoriesList->insertItem(index, item);
    });
    connect(m_categories.get(), &ObservableItemsSignals::Removed, this,
            [this](int index) { delete CategoriesList->takeItem(index); });
}

void ChoosePicControlNew::CategoriesList_ItemClick(int index)
{
    if (index < 0 || index >= m_categories->Count())
        return;
    IsFolderLoading = false;
    if (m_host.ShowClose)
        m_host.ShowClose();
    NoDataSection->setVisible(false);
    // Another source: the last listing's failure is no longer the grid's.
    ListingError->set_Model(nullptr);
    SearchSection->setVisible(false);
    const ChoosePicCategoryItem entry = m_categories->At(index);
    if (entry.IsFolder) {
        if (entry.ActionPath)
            entry.ActionPath(entry.FolderPath);
    } else if (entry.Action) {
        entry.Action();
    }
}

void ChoosePicControlNew::More_Click()
{
    for (const ChoosePicCategoryItem& folder : m_categoryFolders->Items()) {
        int at = -1;
        for (int i = 0; i < m_categories->Count(); ++i) {
            if (m_categories->At(i).IsFolder && m_categories->At(i).FolderPath == folder.FolderPath)
                at = i;
        }
        if (!IsMoreLoaded && at < 0)
            m_categories->Append(folder);
        else if (IsMoreLoaded && at >= 0)
            m_categories->RemoveAt(at);
    }
    IsMoreLoaded = !IsMoreLoaded;
}

void ChoosePicControlNew::Recent_Click()
{
    if (m_host.SetHeader)
        m_host.SetHeader(Text("gen_recent", "Recent"));
    RecentGridView->setVisible(true);
    PageView->setVisible(false);
    Header_Click();
}

// ---- the header and the views

void ChoosePicControlNew::Header_Click()
{
    if (isAnimationRunning)
        return;
    isAnimationRunning = true;
    cts.Cancel();
    // The arrow's half turn: taps during it are ignored.
    if (m_downArrow) {
        const bool down = m_downArrow->property("Angle").toInt() % 360 == 0;
        m_downArrow->setProperty("Angle", m_downArrow->property("Angle").toInt() + 180);
        if (auto* arrow = qobject_cast<QLabel*>(m_downArrow.data()))
            arrow->setText(down ? QStringLiteral("▴") : QStringLiteral("▾"));
    }
    QTimer::singleShot(150, this, [this] { isAnimationRunning = false; });
    QWidget* banner = bannerToHide();
    if (IsCategoriesListVisible()) {
        const bool landscape = IsPhone() && window()->width() > window()->height();
        if (banner && landscape)
            banner->setVisible(false);
        else if (banner && showBanner)
            banner->setVisible(banner->isHidden() && HoldsBanners(*banner));
        CategoriesList->setVisible(false);
        recentPanel->setVisible(true);
        setProperty("Tag", QVariant::fromValue<QObject*>(PageView->isHidden() ? RecentGridView : PageView));
        if (m_host.AttachBehavior)
            m_host.AttachBehavior();
    } else {
        if (banner)
            banner->setVisible(false);
        LoadControl->setVisible(false);
        CategoriesList->setVisible(true);
        recentPanel->setVisible(false);
    }
    if (ChoosePicNew::IsPreviousBack) {
        if (m_host.ShowBack)
            m_host.ShowBack();
    } else if (m_host.ShowClose) {
        m_host.ShowClose();
    }
}

bool ChoosePicControlNew::HoldsBanners(const QWidget& area)
{
    // Without banners the area would be an empty band over the pictures.
    const auto* strip = area.findChild<const BannerStrip*>();
    return strip && strip->Banners() && strip->Banners()->Count() > 0;
}

QWidget* ChoosePicControlNew::bannerToHide() const
{
    QWidget* parent = parentWidget();
    if (!parent)
        return nullptr;
    for (QObject* child : parent->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->objectName() == u"bannerToHide")
            return widget;
    }
    return nullptr;
}

CancellationToken ChoosePicControlNew::NewDownloadToken()
{
    cts = CancellationTokenSource();
    return cts.Token();
}

void ChoosePicControlNew::LoadingControl_Tapped()
{
    cts.Cancel();
    LoadControl->setVisible(false);
}

bool ChoosePicControlNew::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LoadControl && event->type() == QEvent::MouseButtonRelease)
        LoadingControl_Tapped();
    if ((watched == RecentGridView->viewport() || watched == PageView->viewport()) && event->type() == QEvent::Resize)
        ResizeTiles();
    if (watched == RecentGridView->viewport() && event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        if (QListWidgetItem* item = RecentGridView->itemAt(menu->pos()))
            FireAndForget(recentProject_RightTapped(RecentGridView->row(item)));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ChoosePicControlNew::PrepareShowPageView(const QString& HeaderText)
{
    IsMyPhoto.reset();
    if (!HeaderText.isEmpty() && m_host.SetHeader)
        m_host.SetHeader(HeaderText);
    LoadControl->setVisible(true);
    LoadControl->raise();
    RecentGridView->setVisible(false);
    PageView->setVisible(true);
    PageView->clear();
    ShowListing(nullptr);
    Header_Click();
    // A source opens at its top: the host offers closing, whatever glyph
    // it showed before the source list was opened over a folder.
    if (m_host.ShowClose)
        m_host.ShowClose();
}

const ChoosePicControlNew::ImageConverter& ChoosePicControlNew::WFileToImg()
{
    static const ImageConverter converter = [](const std::any& value) -> std::shared_ptr<Imaging::BitmapImage> {
        if (const auto* file = std::any_cast<IO::WFile>(&value))
            return Imaging::BitmapBin::OpenAsImage(*file);
        return nullptr;
    };
    return converter;
}

double ChoosePicControlNew::ItemSizeFor(double width)
{
    if (width <= 0)
        return 280;
    if (width < 480)
        return (width - 8) / 3;
    if (width < 840)
        return (width - 12) / 4;
    return (width - 16) / 5;
}

double ChoosePicControlNew::ItemSize() const
{
    return ItemSizeFor(recentPanel->isVisible() ? recentPanel->width() : 0);
}

void ChoosePicControlNew::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LoadControl->setGeometry(rect());
    ResizeTiles();
    emit PropertyChanged(QStringLiteral("ItemSize"));
}

void ChoosePicControlNew::ResizeTiles()
{
    // A shown grid's tiles fit the width its layout really has: a wrapping
    // list keeps room for its scroll bar whether or not one shows (sized to
    // the panel, a row wrapped a column short and left a wide strip on the
    // right).
    for (QListWidget* grid : {RecentGridView, PageView}) {
        const int bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        const bool shown = grid->isVisible() && recentPanel->isVisible();
        Import::SizeTiles(grid, shown ? ItemSizeFor(recentPanel->width() - bar) : ItemSize());
    }
}

// ---- the tiles

void ChoosePicControlNew::Follow(const std::shared_ptr<RecentItems>& items)
{
    connect(items.get(), &ObservableItemsSignals::Inserted, this, [this](int index) {
        const ChoosePicRecentItem& tile = m_recentImageSources->At(index);
        QImage picture = tile.Image;
        if (picture.isNull() && tile.WFile)
            picture = QImage(tile.WFile->FileFullPath());
        QString label;
        if (tile.IsCamera) {
            label = Text("gen_camera", "Camera");
            picture = PackagedIcon(QStringLiteral("ic_chooser_camera.png"));
        } else if (tile.IsBackground) {
            label = Text("button_background", "Background");
            picture = PackagedIcon(QStringLiteral("ic_chooser_background.png"));
        }
        RecentGridView->insertItem(index, new QListWidgetItem(TileIcon(picture), label));
    });
    connect(items.get(), &ObservableItemsSignals::Removed, this,
            [this](int index) { delete RecentGridView->takeItem(index); });
}

void ChoosePicControlNew::FollowPage(const std::shared_ptr<FolderItems>& items)
{
    connect(items.get(), &ObservableItemsSignals::Inserted, this, [this, items](int index) {
        if (items != m_pageItems)
            return;
        PageView->insertItem(index, new QListWidgetItem(TileIcon(items->At(index).Image), QString()));
    });
}

// ---- folders

QCoro::Task<void> ChoosePicControlNew::Folder_Click(QString path)
{
    const QFileInfo folder(path);
    if (!folder.isDir()) {
        LoadControl->setVisible(false);
        co_return;
    }
    PrepareShowPageView(folder.fileName());
    auto items = std::make_shared<FolderItems>();
    m_pageItems = items;
    FollowPage(items);
    FireAndForget(GetFolderContent(path, items));
    LoadControl->setVisible(false);
}

QCoro::Task<void> ChoosePicControlNew::GetFolderContent(QString folder, std::shared_ptr<FolderItems> temp)
{
    IsFolderLoading = true;
    if (!temp)
        temp = std::make_shared<FolderItems>();
    const std::shared_ptr<bool> alive = m_alive;
    try {
        const QStringList files = co_await Import::ListFolderPictures(folder);
        for (const QString& file : files) {
            if (!*alive || !IsFolderLoading)
                co_return;
            Import::QuorbelFolderItem item;
            item.FilePath = file;
            item.Image = co_await ChoosePicExt::GetThumbImage(file);
            if (!*alive || !IsFolderLoading)
                co_return;
            temp->Append(std::move(item));
        }
    } catch (...) {
        // The tiles made so far stay.
    }
    if (*alive && temp->Count() == 0)
        NoDataSection->setVisible(true);
}

// ---- picks

void ChoosePicControlNew::HandOver(const IO::WFile& file)
{
    if (!m_desinationPipe)
        return;
    m_desinationPipe->Write(file);
    m_pickWrote = true;
}

void ChoosePicControlNew::CloseAfterPick()
{
    const bool wrote = std::exchange(m_pickWrote, false);
    if (!m_isMultiSelect && wrote && m_host.CloseChoosePic)
        m_host.CloseChoosePic();
}

QCoro::Task<void> ChoosePicControlNew::ApplyDateTakenOrigin(QString path, IO::WFile& copy)
{
    try {
        auto reading = IO::Detail::RunOnPoolAsync([path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? PictureMetadata::ReadDateTimeOriginal(file.readAll())
                                                  : std::optional<QString>();
        });
        const std::optional<QString> field = co_await reading;
        if (const std::optional<OriginRecord> record = field ? OriginRecord::FromDateTimeOriginal(*field)
                                                             : std::nullopt) {
            copy.OriginSources = record->OriginSources;
            copy.IsSticker = record->IsSticker;
        }
    } catch (...) {
        // A picture whose metadata cannot be read goes on without its origin.
    }
}

QCoro::Task<void> ChoosePicControlNew::PrepareForCollage(IO::WFile file)
{
    // Every collage picture is held at half the largest size for its aspect.
    std::unique_ptr<QIODevice> stream = co_await file.OpenAsRandomStreamAsync(IO::FileMode::Open, IO::FileAccess::Read);
    const QByteArray bytes = stream->readAll();
    stream.reset();
    auto inspecting = IO::Detail::RunOnPoolAsync([bytes] { return Imaging::ImageDecoder::Inspect(bytes); });
    const QSize size = co_await inspecting;
    const QSize largest = QuorbelConst::ImageMaxSize(double(size.width()) / size.height(), false);
    co_await Imaging::BitmapBin::ScaleImage(file, QSizeF(largest.width() / 2, largest.height() / 2), true);
}

QCoro::Task<void> ChoosePicControlNew::AddToCollage(IO::WFile file, QImage canvas)
{
    CollageImageItem item;
    item.Canvas = std::move(canvas);
    item.OriginSource = file.OriginSources;
    item.File = std::move(file);
    m_collageSource->Append(std::move(item));
    SetImagesForCollageDetails(false);
    co_return;
}

void ChoosePicControlNew::ShowChosenPictures()
{
    collageSourceView->clear();
    for (const CollageImageItem& item : m_collageSource->Items()) {
        const QPixmap picture = QPixmap::fromImage(
            item.Canvas.scaled(ChosenPictureSide, ChosenPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        new QListWidgetItem(QIcon(picture), QString(), collageSourceView);
    }
}

void ChoosePicControlNew::collageSource_ItemClick(int row)
{
    if (row >= 0 && row < m_collageSource->Count())
        m_collageSource->RemoveAt(row);
    SetImagesForCollageDetails(false);
}

void ChoosePicControlNew::SetImagesForCollageDetails(bool isrefresh)
{
    const int chosen = m_collageSource->Count();
    collagesGrid->setVisible(m_isMultiSelect && chosen > 0);
    collagesTextGrid->setVisible(m_isMultiSelect && chosen == 0);
    if (!m_isMultiSelect || chosen == 0)
        return;
    QList<QImage> brushes;
    for (const CollageImageItem& item : m_collageSource->Items())
        brushes.push_back(item.Canvas);
    m_collageDetails->SetChosenCount(chosen);
    const CollageDetails& details = m_collageDetails->Items();
    for (const std::shared_ptr<Resources::Detail>& detail : details) {
        const auto draw = [&](QImage* target) {
            return CollageFunctions::CrateIconSourceAsync(target, *detail, CollagePreviewSize, CollagePreviewBorder,
                                                          brushes, true);
        };
        try {
            if (isrefresh)
                detail->set_CollageImage(draw(nullptr));
            else
                detail->RedrawCollageImage([&draw](QImage& image) { image = draw(&image); });
        } catch (...) {
            // A template whose cells do not read shows no preview; the others
            // are drawn.
            detail->set_CollageImage(QImage());
        }
    }
    // The first template with a cell for every picture leads the list (a
    // sideways list takes no leading-edge hint from scrollTo).
    const auto fits = std::find_if(details.begin(), details.end(),
                                   [chosen](const auto& detail) { return detail->cellCount >= chosen; });
    if (fits != details.end()) {
        const QModelIndex lead = m_collageDetails->index(static_cast<int>(fits - details.begin()));
        QScrollBar* const bar = collageListView->horizontalScrollBar();
        bar->setValue(bar->value() + collageListView->visualRect(lead).left());
    }
}

void ChoosePicControlNew::CollageListView_ItemClick(int index)
{
    const CollageDetails& details = m_collageDetails->Items();
    if (!m_collagePipe || index < 0 || index >= details.size() ||
        !(m_collageDetails->flags(m_collageDetails->index(index)) & Qt::ItemIsEnabled))
        return;
    auto args = std::make_shared<Resources::DetailArgs>();
    args->Item = details.at(index);
    // A copy: the list goes on changing while the popup closes.
    args->CollageImageSource = QList<CollageImageItem>(m_collageSource->Items().begin(), m_collageSource->Items().end());
    IO::Pipe<Resources::DetailArgsPtr>(*m_collagePipe).Write(std::move(args));
    if (m_host.CloseChoosePic)
        m_host.CloseChoosePic();
}

QCoro::Task<void> ChoosePicControlNew::Gallery_Click()
{
    const QPointer<ChoosePicControlNew> self(this);
    const QStringList picked =
        PickFiles ? PickFiles(this, m_isMultiSelect, ChoosePicExt::ImageExtensions()) : QStringList();
    if (!self)
        co_return;
    if (!m_isMultiSelect) {
        if (picked.isEmpty())
            co_return;
        const QString path = picked.first();
        if (QFileInfo(path).size() < 1) {
            Import::ShowCorruptedFile();
            co_return;
        }
        try {
            std::optional<IO::WFile> copy = co_await InAppManagers::ChoosePicFileManager::PickSingleImageAsync(path, true);
            if (!self || !copy)
                co_return;
            co_await ApplyDateTakenOrigin(path, *copy);
            if (!self)
                co_return;
            AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::gallery);
            AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, 1, PhotoClickSource::gallery);
            HandOver(*copy);
            CloseAfterPick();
        } catch (...) {
            if (self)
                Import::ShowCorruptedFile();
        }
        co_return;
    }
    Header_Click();
    LoadControl->setVisible(true);
    try {
        for (const QString& path : picked) {
            if (m_collageSource->Count() >= maxCellCount)
                continue;
            std::optional<IO::WFile> copy;
            try {
                copy = co_await InAppManagers::ChoosePicFileManager::PickSingleImageAsync(path, false);
            } catch (...) {
            }
            if (!self)
                co_return;
            if (!copy)
                continue;
            AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::gallery);
            AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, 1, PhotoClickSource::gallery);
            co_await PrepareForCollage(*copy);
            QImage canvas = co_await CollageFunctions::CanvasBitmapFrom(*copy);
            if (!self)
                co_return;
            co_await AddToCollage(*copy, std::move(canvas));
        }
        SetImagesForCollageDetails(false);
        LoadControl->setVisible(false);
    } catch (...) {
        // The pictures added so far stay.
    }
}

QCoro::Task<void> ChoosePicControlNew::PageView_ItemClick(int index)
{
    if (m_shownListing) {
        // The tapped item's kind decides, in this order: community photo,
        // Dropbox entry, Facebook item, Instagram post, OneDrive item.
        const bool inRange = index >= 0 && index < m_shownListing->rowCount();
        if (!inRange)
            co_return;
        if (const auto* photos = dynamic_cast<const Import::CommunityPhotoList*>(m_shownListing.get()))
            co_await PickCommunityPhoto(photos->At(index), index);
        else if (const auto* dropbox = dynamic_cast<const DropBoxDataModel*>(m_shownListing.get()))
            co_await PickDropboxEntry(dropbox->At(index), index);
        else if (const auto* facebook = dynamic_cast<const FacebookList*>(m_shownListing.get()))
            co_await PickFacebookItem(facebook->At(index), facebook->type, index);
        else if (const auto* instagram = dynamic_cast<const InstagramDataModel*>(m_shownListing.get()))
            co_await PickInstagramItem(*instagram->At(index), index);
        else if (const auto* oneDrive = dynamic_cast<const SkyDriveDataModel*>(m_shownListing.get()))
            co_await PickOneDriveItem(*oneDrive->Items().at(index), index);
        co_return;
    }
    const std::shared_ptr<FolderItems> items = m_pageItems;
    if (index < 0 || index >= items->Count())
        co_return;
    const QPointer<ChoosePicControlNew> self(this);
    const QString path = items->At(index).FilePath;
    LoadControl->setVisible(true);
    PageView->setEnabled(false);
    if (!m_isMultiSelect) {
        try {
            std::optional<IO::WFile> copy = co_await InAppManagers::ChoosePicFileManager::PickSingleImageAsync(path, true);
            if (self && copy) {
                HandOver(*copy);
                AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::gallery);
            }
        } catch (...) {
            if (self)
                Import::ShowCorruptedFile();
        }
    } else if (m_collageSource->Count() < maxCellCount) {
        try {
            std::optional<IO::WFile> copy = co_await InAppManagers::ChoosePicFileManager::PickSingleImageAsync(path, false);
            QImage canvas = co_await DecodeWholeFile(path);
            if (self && copy)
                co_await AddToCollage(*copy, std::move(canvas));
        } catch (...) {
            // A picture that cannot be read is left out of the collage.
        }
    }
    if (!self)
        co_return;
    AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, index, PhotoClickSource::local_album);
    LoadControl->setVisible(false);
    PageView->setEnabled(true);
    CloseAfterPick();
}

QCoro::Task<void> ChoosePicControlNew::RecentGridView_ItemClick(int index)
{
    if (index < 0 || index >= m_recentImageSources->Count())
        co_return;
    const QPointer<ChoosePicControlNew> self(this);
    const ChoosePicRecentItem tile = m_recentImageSources->At(index);
    LoadControl->setVisible(true);
    RecentGridView->setEnabled(false);
    if (tile.IsCamera) {
        FireAndForget(Camera_Click());
    } else if (tile.IsBackground) {
        // The background chooser answers into the same pipe.
        const QString page = QStringLiteral("BackgroundChooser");
        if (Platform::PageRegistry::IsRegistered(page) && m_desinationPipe) {
            PopupFrame* frame = PopupFrame::CreatePopFrame();
            frame->Navigate(page, QVariantMap{{QStringLiteral("DesinationPipe"), m_desinationPipe->Name()}});
            if (m_host.CloseChoosePic)
                m_host.CloseChoosePic();
        }
    } else if (m_isMultiSelect) {
        if (m_collageSource->Count() < maxCellCount) {
            try {
                std::optional<IO::WFile> copy;
                QImage canvas;
                if (tile.IsFile) {
                    copy = co_await InAppManagers::ChoosePicFileManager::PickSingleImageAsync(tile.FilePath, false);
                    canvas = tile.Image;
                } else {
                    copy = co_await m_manager.GetRecentImageAsync(tile.key, CancellationToken::None());
                    if (copy && tile.WFile)
                        canvas = co_await CollageFunctions::CanvasBitmapFrom(*tile.WFile);
                }
                if (self && copy) {
                    co_await PrepareForCollage(*copy);
                    if (self)
                        co_await AddToCollage(*copy, std::move(canvas));
                }
            } catch (...) {
                // The pick is left out.
            }
        }
    } else if (!tile.IsFile) {
        // Already a private copy, tagged as a recent.
        std::optional<IO::WFile> picture = co_await m_manager.GetRecentImageAsync(tile.key, CancellationToken::None());
        if (self && picture) {
            HandOver(*picture);
            AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::recent);
        }
    } else {
        try {
            if (QFileInfo(tile.FilePath).size() < 1)
                throw std::runtime_error("empty picture");
            std::optional<IO::WFile> copy =
                co_await InAppManagers::ChoosePicFileManager::PickSingleImageAsync(tile.FilePath, true);
            if (self && copy) {
                co_await ApplyDateTakenOrigin(tile.FilePath, *copy);
                if (self) {
                    HandOver(*copy);
                    AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::gallery);
                }
            }
        } catch (...) {
            if (self)
                Import::ShowCorruptedFile();
        }
    }
    if (!self)
        co_return;
    LoadControl->setVisible(false);
    RecentGridView->setEnabled(true);
    if (tile.IsFile || (!tile.IsCamera && !tile.IsBackground)) {
        const int leading = m_isMultiSelect ? 1 : 2;
        AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, !tile.IsFile, index - leading,
                                                        PhotoClickSource::recent);
    }
    CloseAfterPick();
}

QCoro::Task<void> ChoosePicControlNew::recentProject_RightTapped(int index)
{
    if (index < 0 || index >= m_recentImageSources->Count())
        co_return;
    const ChoosePicRecentItem tile = m_recentImageSources->At(index);
    if (tile.IsCamera || tile.IsBackground || tile.IsFile)
        co_return;
    const QPointer<ChoosePicControlNew> self(this);
    const bool confirmed =
        co_await ConfirmActionPopup::Show(Text("delete_project_message", "Are you sure you want to delete this project file"),
                                          QString(), Text("gen_delete", "Delete"), Text("gen_cancel", "Cancel"));
    if (!self || !confirmed)
        co_return;
    for (int i = 0; i < m_recentImageSources->Count(); ++i) {
        if (m_recentImageSources->At(i).key == tile.key && !m_recentImageSources->At(i).IsFile) {
            m_recentImageSources->RemoveAt(i);
            break;
        }
    }
    FireAndForget(m_manager.DeleteRecentImageByKey(tile.key));
}

QCoro::Task<void> ChoosePicControlNew::Camera_Click()
{
    const std::shared_ptr<ICameraPopup> camera = ICameraPopup::Installed();
    if (!camera)
        co_return;
    const QPointer<ChoosePicControlNew> self(this);
    const std::optional<IO::WFile> photo = co_await camera->TakePhoto(false);
    if (self && photo)
        co_await HandleCameraPhoto(*photo);
}

QCoro::Task<void> ChoosePicControlNew::HandleCameraPhoto(IO::WFile e)
{
    const QPointer<ChoosePicControlNew> self(this);
    LoadControl->setVisible(true);
    RecentGridView->setEnabled(false);
    try {
        // The camera's file may be kept by whoever made it: hand a copy.
        std::unique_ptr<QIODevice> stream = co_await e.OpenAsync(IO::FileMode::Open, IO::FileAccess::Read);
        if (!stream)
            throw std::runtime_error("the camera's photo cannot be read");
        IO::WFile copy = co_await IO::TempStream::CopyToTempFileAsync(*stream);
        copy.IsCameraCaptured = true;
        if (!self)
            co_return;
        if (!m_isMultiSelect) {
            HandOver(copy);
            AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::camera);
        } else if (m_collageSource->Count() < maxCellCount) {
            co_await PrepareForCollage(copy);
            QImage canvas = co_await CollageFunctions::CanvasBitmapFrom(copy);
            if (self)
                co_await AddToCollage(copy, std::move(canvas));
        }
    } catch (...) {
        // A photo that cannot be taken over is left out.
    }
    if (!self)
        co_return;
    LoadControl->setVisible(false);
    RecentGridView->setEnabled(true);
    CloseAfterPick();
}

// ---- network listings

void ChoosePicControlNew::ShowListing(std::shared_ptr<Network::DataModel::NetworkDataModelBase> listing)
{
    disconnect(m_listingLoaded);
    disconnect(m_listingRows);
    disconnect(m_listingFailed);
    ListingError->set_Model(nullptr);
    m_signInFailure.reset();
    m_shownListing = std::move(listing);
    PageView->clear();
    if (!m_shownListing)
        return;
    ListingError->set_Model(m_shownListing.get());
    m_pageItems = std::make_shared<FolderItems>();
    m_listingLoaded = connect(m_shownListing.get(), &Network::DataModel::NetworkDataModelBase::ItemsLoaded, this,
                              &ChoosePicControlNew::ImagesLoaded);
    // A listing that could not be read ends in its error state: the
    // indicator must not wait for a page that will never come.
    m_listingFailed = connect(m_shownListing.get(), &Network::DataModel::NetworkDataModelBase::NetworkErrorOccurred,
                              this, &ChoosePicControlNew::ListingFailed);
    m_listingRows = connect(m_shownListing.get(), &QAbstractItemModel::rowsInserted, this,
                            [this](const QModelIndex&, int first, int last) { AddListingTiles(first, last); });
    AddListingTiles(0, m_shownListing->rowCount() - 1);
    AskForMoreTiles();
}

void ChoosePicControlNew::AskForMoreTiles()
{
    // A paged listing loads its next page when the user reaches the end of
    // the grid, or at once while its tiles do not fill the grid.
    if (!m_shownListing || !m_shownListing->canFetchMore({}))
        return;
    const QScrollBar* bar = PageView->verticalScrollBar();
    if (PageView->count() == 0 || bar->maximum() == 0 || bar->value() == bar->maximum())
        m_shownListing->fetchMore({});
}

void ChoosePicControlNew::AddListingTiles(int first, int last)
{
    // Pictures show their thumbnail alone; albums also their name.
    const auto addPictures = [&](const auto& listing, const auto& thumbOf, const auto& nameOf) {
        for (int row = first; row <= last; ++row) {
            const auto& item = listing.At(row);
            PageView->insertItem(row, new QListWidgetItem(nameOf(item)));
            if (const QUrl thumb = thumbOf(item); thumb.isValid() && !thumb.isEmpty())
                FireAndForget(ShowTileThumb(row, thumb));
        }
        ResizeTiles();
    };
    const auto noName = [](const auto&) { return QString(); };
    if (const auto* photos = dynamic_cast<const Import::CommunityPhotoList*>(m_shownListing.get())) {
        addPictures(*photos, [](const std::shared_ptr<Photo>& photo) { return photo->urlR240x240(); }, noName);
        return;
    }
    if (const auto* facebook = dynamic_cast<const FacebookList*>(m_shownListing.get())) {
        addPictures(
            *facebook, [](const FBItem& item) { return item.CoverPhotoUri.value_or(item.ImageUri.value_or(QUrl())); },
            [](const FBItem& item) { return item.Name; });
        return;
    }
    if (const auto* instagram = dynamic_cast<const InstagramDataModel*>(m_shownListing.get())) {
        addPictures(*instagram, [](const std::shared_ptr<InstagramData>& post) { return post->images.thumbnail.url; },
                    noName);
        return;
    }
    if (const auto* oneDrive = dynamic_cast<const SkyDriveDataModel*>(m_shownListing.get())) {
        for (int row = first; row <= last; ++row) {
            const std::shared_ptr<SkyDriveData> item = oneDrive->Items().at(row);
            auto* tile = new QListWidgetItem(item->name);
            if (item->type != QLatin1String("photo"))
                tile->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
            PageView->insertItem(row, tile);
            QString thumb = item->picture;
            for (const Img& image : item->images)
                if (image.type == QLatin1String("thumbnail"))
                    thumb = image.source;
            if (!thumb.isEmpty())
                FireAndForget(ShowTileThumb(row, QUrl(thumb)));
        }
        ResizeTiles();
        return;
    }
    const auto* dropbox = dynamic_cast<const DropBoxDataModel*>(m_shownListing.get());
    if (!dropbox)
        return;
    const std::optional<QString> token = m_listingToken;
    for (int row = first; row <= last; ++row) {
        const Content& entry = dropbox->At(row);
        auto* tile = new QListWidgetItem(entry.FolderName());
        if (entry.is_dir)
            tile->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
        PageView->insertItem(row, tile);
        if (!entry.is_dir && token)
            FireAndForget(ShowDropboxThumb(entry, *token));
    }
    ResizeTiles();
}

QCoro::Task<void> ChoosePicControlNew::ShowDropboxThumb(Content entry, QString token)
{
    const QPointer<ChoosePicControlNew> self(this);
    const std::shared_ptr<Network::DataModel::NetworkDataModelBase> listing = m_shownListing;
    ImageCache::ImageDownloader::Bitmap thumb;
    try {
        thumb = co_await entry.GetThumbAsync(token);
    } catch (...) {
        // A tile without its thumbnail still names the file.
    }
    if (!self || !thumb || m_shownListing != listing)
        co_return;
    const auto* dropbox = static_cast<const DropBoxDataModel*>(listing.get());
    const int row = static_cast<int>(dropbox->Items().indexOf(entry));
    if (QListWidgetItem* tile = PageView->item(row))
        tile->setIcon(TileIcon(thumb->Picture()));
}

QCoro::Task<void> ChoosePicControlNew::ShowTileThumb(int row, QUrl address)
{
    const QPointer<ChoosePicControlNew> self(this);
    const std::shared_ptr<Network::DataModel::NetworkDataModelBase> listing = m_shownListing;
    ImageCache::ImageDownloader::Bitmap thumb;
    try {
        thumb = co_await ImageCache::ImageDownloader::GetImageAsync(address);
    } catch (...) {
        // A tile without its picture stays blank.
    }
    if (!self || !thumb || m_shownListing != listing)
        co_return;
    if (QListWidgetItem* tile = PageView->item(row))
        tile->setIcon(TileIcon(thumb->Picture()));
}

void ChoosePicControlNew::ImagesLoaded()
{
    LoadControl->setVisible(false);
    NoDataSection->setVisible(!m_shownListing || m_shownListing->rowCount() == 0);
    QTimer::singleShot(0, this, &ChoosePicControlNew::AskForMoreTiles);
}

QCoro::Task<bool> ChoosePicControlNew::OpenPageView(QString header)
{
    const QPointer<ChoosePicControlNew> self(this);
    auto probing = IsOnline();
    if (!co_await probing || !self)
        co_return false;
    PrepareShowPageView(header);
    co_return true;
}

QCoro::Task<bool> ChoosePicControlNew::IsOnline()
{
    // Online needs no client; offline, the client tells the user why
    // nothing opens.
    if (Merovant::IsInternetWithoutMessage())
        co_return true;
    co_return co_await Merovant::Instance().IsInternet();
}

QCoro::Task<void> ChoosePicControlNew::Dropbox_Click()
{
    auto opening = OpenPageView(QStringLiteral("Dropbox"));
    if (!co_await opening)
        co_return;
    m_dropboxModels.Reset();
    co_await LoadDropbox();
}

QCoro::Task<std::optional<QString>> ChoosePicControlNew::SignInToSource(OutsideAccount account)
{
    const QPointer<ChoosePicControlNew> self(this);
    const std::optional<QString> token = co_await Import::SignedInToken(account);
    if (!self)
        co_return std::nullopt;
    // No token, and no failure for the mapping to name (a thrown one was
    // told where it was thrown): the sign-in was refused or kept nothing.
    if (!token) {
        LoadControl->setVisible(false);
        if (account == OutsideAccount::Instagram)
            ShowMessage::ShowErrorMessage(SomethingWrongText());
        else
            ShowMessage::ShowErrorMessage(FailureText::NetworkError());
    }
    co_return token;
}

QCoro::Task<void> ChoosePicControlNew::LoadSource(OutsideAccount account, std::function<void(const QString&)> list)
{
    const QPointer<ChoosePicControlNew> self(this);
    std::optional<QString> why;
    try {
        const std::optional<QString> token = co_await SignInToSource(account);
        if (!self)
            co_return;
        if (token)
            list(*token);
        else
            why = Import::NotSignedInText(account);
    } catch (...) {
        // The sign-in has told why; the bar keeps saying it.
        const std::exception_ptr failure = std::current_exception();
        const std::optional<QString> problem = Import::SignInProblemText(account, failure);
        why = problem ? *problem : FailureText::Of(failure);
    }
    if (self && why)
        ShowSignInFailure(account, *why, std::move(list));
}

void ChoosePicControlNew::ShowSignInFailure(OutsideAccount account, QString why,
                                            std::function<void(const QString&)> list)
{
    LoadControl->setVisible(false);
    ShowListing(nullptr);
    m_signInFailure = std::make_unique<SourceSignInFailure>(std::move(why), [this, account, list] {
        // Queued: the retry replaces the failure whose command runs it.
        QTimer::singleShot(0, this, [this, account, list] { FireAndForget(LoadSource(account, list)); });
    });
    ListingError->set_Model(m_signInFailure.get());
}

namespace {

bool TokenRefused(const std::exception_ptr& failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const Net::WebException& web) {
        return Import::IsTokenRefused(web.HttpStatus());
    } catch (...) {
    }
    return false;
}

} // namespace

void ChoosePicControlNew::ListingFailed()
{
    LoadControl->setVisible(false);
    const auto* kept = dynamic_cast<const IListingFailure*>(m_shownListing.get());
    if (!kept || !TokenRefused(kept->LastFailure()))
        return;
    // Queued, so the refused load has ended in its error state first.
    const auto account = dynamic_cast<const DropBoxDataModel*>(m_shownListing.get()) ? OutsideAccount::Dropbox
        : dynamic_cast<const SkyDriveDataModel*>(m_shownListing.get())             ? OutsideAccount::Live
                                                                                     : OutsideAccount::Instagram;
    QTimer::singleShot(0, this, [this, account] { FireAndForget(SignInToListAgain(account)); });
}

QCoro::Task<void> ChoosePicControlNew::SignInToListAgain(OutsideAccount account)
{
    const QPointer<ChoosePicControlNew> self(this);
    std::optional<QString> token;
    try {
        auto renewing = Import::RenewedToken(account);
        token = co_await renewing;
    } catch (...) {
        // Said where the sign-in failed; the listing keeps its error bar.
    }
    if (!self || !token)
        co_return;
    // The new token lists the service's top, as a new visit does.
    if (account == OutsideAccount::Dropbox) {
        m_dropboxModels.Reset();
        co_await LoadDropbox();
    } else if (account == OutsideAccount::Live) {
        co_await LoadOneDrive();
    } else {
        co_await LoadInstagram();
    }
}

QCoro::Task<void> ChoosePicControlNew::LoadDropbox()
{
    co_await LoadSource(OutsideAccount::Dropbox, [this](const QString& token) {
        m_listingToken = token;
        FireAndForget(InitModel(QString()));
    });
}

QCoro::Task<void> ChoosePicControlNew::InitModel(QString path)
{
    if (!m_listingToken)
        co_return;
    LoadControl->setVisible(true);
    LoadControl->raise();
    m_dropboxPath = path;
    auto listing = Import::MakeDropboxListing(path, *m_listingToken);
    m_dropboxModels.Push(listing, path);
    ShowListing(std::move(listing));
}

template<class Model>
bool ChoosePicControlNew::BackStep(Import::BrowsingStack<Model>& stack)
{
    NoDataSection->setVisible(false);
    // Another source shown, or this one's top: nothing to leave here.
    if (!PageView->isVisible() || !m_shownListing || !stack.Holds(m_shownListing.get()))
        return true;
    if (!stack.Pop())
        return true;
    ShowListing(stack.Shown().model);
    if (stack.Depth() == 1 && m_host.ShowClose)
        m_host.ShowClose();
    return false;
}

bool ChoosePicControlNew::DropboxBack()
{
    if (BackStep(m_dropboxModels))
        return true;
    m_dropboxPath = m_dropboxModels.Shown().path;
    return false;
}

bool ChoosePicControlNew::FacebookBackToAlbum() { return BackStep(m_facebookModels); }

bool ChoosePicControlNew::OneDriveBack() { return BackStep(m_oneDriveModels); }

QCoro::Task<void> ChoosePicControlNew::Skydrive_Click()
{
    auto opening = OpenPageView(QStringLiteral("One Drive"));
    if (co_await opening)
        co_await LoadOneDrive();
}

QCoro::Task<void> ChoosePicControlNew::LoadOneDrive()
{
    m_oneDriveModels.Reset();
    co_await LoadSource(OutsideAccount::Live, [this](const QString& token) {
        m_listingToken = token;
        // The whole root: albums, folders and the photos beside them.
        m_oneDriveModels.Push(Import::MakeOneDriveListing(QStringLiteral("me/skydrive"), token, false), QString());
        ShowListing(m_oneDriveModels.Shown().model);
    });
}

QCoro::Task<void> ChoosePicControlNew::PickOneDriveItem(SkyDriveData item, int index)
{
    const QPointer<ChoosePicControlNew> self(this);
    BeginTap();
    const QString id = item.id;
    std::shared_ptr<SkyDriveDataModel> folder = co_await OneDriveItemSelected(std::move(item), index);
    if (!self)
        co_return;
    PageView->setEnabled(true);
    if (folder) {
        // The indicator stays up until the folder's first page arrives.
        m_oneDriveModels.Push(folder, id);
        ShowListing(std::move(folder));
        co_return;
    }
    EndTap();
}

QCoro::Task<std::shared_ptr<SkyDriveDataModel>> ChoosePicControlNew::OneDriveItemSelected(SkyDriveData item, int index)
{
    const QPointer<ChoosePicControlNew> self(this);
    if (item.type == QLatin1String("album") || item.type == QLatin1String("folder")) {
        if (m_host.ShowBack)
            m_host.ShowBack();
        co_return Import::MakeOneDriveListing(item.id, m_listingToken.value_or(QString()), false);
    }
    if (item.type != QLatin1String("photo"))
        co_return {};
    AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, index, PhotoClickSource::onedrive);
    const CancellationToken cancel = NewDownloadToken();
    const auto addressOf = [&item](const char* type) {
        for (const Img& image : item.images)
            if (image.type == QLatin1String(type))
                return image.source;
        return QString();
    };
    try {
        const std::optional<IO::WFile> file = co_await ImageCache::ImageDownloader::PrefetchImageAsync(addressOf("full"), cancel);
        if (!self)
            co_return {};
        if (!file) {
            TellNothingCame();
            co_return {};
        }
        // The editor gets its own copy: the cache may drop its file while
        // the picture is still being edited.
        IO::WFile copy = co_await Import::NetworkPick::PrivateCopyAsync(*file, file->OriginSources);
        if (!self)
            co_return {};
        if (!m_isMultiSelect) {
            HandOver(copy);
        } else {
            ImageCache::ImageDownloader::Bitmap thumb = co_await ImageCache::ImageDownloader::GetImageAsync(addressOf("thumbnail"), cancel);
            if (!self)
                co_return {};
            if (thumb)
                co_await AddToCollage(std::move(copy), thumb->Picture());
        }
        AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::one_drive);
    } catch (...) {
        TellPickFailure(std::current_exception());
    }
    co_return {};
}

QCoro::Task<void> ChoosePicControlNew::PickDropboxEntry(Content entry, int index)
{
    const QPointer<ChoosePicControlNew> self(this);
    BeginTap();
    if (entry.is_dir) {
        if (m_host.ShowBack)
            m_host.ShowBack();
        PageView->clear();
        co_await InitModel(entry.path);
        // The indicator stays up until the folder's first page arrives.
        PageView->setEnabled(true);
        co_return;
    }
    AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, index, PhotoClickSource::dropbox);
    const QString token = m_listingToken.value_or(QString());
    const CancellationToken cancel = NewDownloadToken();
    try {
        const std::optional<IO::WFile> file = co_await entry.GetFileAsync(token, cancel);
        ImageCache::ImageDownloader::Bitmap thumb;
        if (file && self)
            thumb = co_await entry.GetThumbAsync(token, cancel);
        if (!self)
            co_return;
        if (!file || !thumb) {
            TellNothingCame();
        } else {
            // The editor gets its own copy: the cache may drop its file
            // while the picture is still being edited.
            IO::WFile copy = co_await Import::NetworkPick::PrivateCopyAsync(*file, file->OriginSources);
            if (!self)
                co_return;
            if (m_isMultiSelect)
                co_await AddToCollage(std::move(copy), thumb->Picture());
            else
                HandOver(copy);
            AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::dropbox);
        }
    } catch (...) {
        TellPickFailure(std::current_exception());
    }
    if (self)
        EndTap();
}

// ---- community and Facebook sources, Instagram

void ChoosePicControlNew::BeginTap()
{
    LoadControl->setVisible(true);
    LoadControl->raise();
    PageView->setEnabled(false);
}

void ChoosePicControlNew::EndTap()
{
    LoadControl->setVisible(false);
    PageView->setEnabled(true);
    CloseAfterPick();
}

QCoro::Task<void> ChoosePicControlNew::Quorbel_Click()
{
    // One's own photos need an account: signed out, the sign-in comes first,
    // and a refused or closed sign-in asks the service nothing.
    const QPointer<ChoosePicControlNew> self(this);
    auto signingIn = EnsureSignedIn();
    const bool signedIn = co_await signingIn;
    if (!self || !signedIn)
        co_return;
    auto opening = OpenPageView(QStringLiteral("Quorbel"));
    if (!co_await opening)
        co_return;
    try {
        IsMyPhoto = true;
        ShowListing(Import::MakeMyPhotosList());
    } catch (...) {
        ShowListing(nullptr);
    }
}

QCoro::Task<void> ChoosePicControlNew::Reworkable_Click()
{
    auto opening = OpenPageView(QStringLiteral("Reworkable"));
    if (!co_await opening)
        co_return;
    try {
        IsMyPhoto = false;
        // A new visit starts unfiltered, so searching for the text of an
        // earlier visit runs again.
        SearchInRWKTBox->clear();
        m_queryText = QString();
        SearchSection->setVisible(true);
        GetRWKImages(QString());
    } catch (...) {
        // Whatever the steps before showed stays.
    }
}

void ChoosePicControlNew::GetRWKImages(const QString& queryText) { ShowListing(Import::MakeReworkableList(queryText)); }

void ChoosePicControlNew::SearchInRWK()
{
    const QString text = SearchInRWKTBox->text();
    if (m_queryText == text)
        return;
    m_queryText = text;
    ShowListing(nullptr);
    GetRWKImages(text);
}

QCoro::Task<void> ChoosePicControlNew::Facebook_Click()
{
    auto opening = OpenPageView(QStringLiteral("Facebook"));
    if (!co_await opening)
        co_return;
    // A new visit: a back step never returns into an earlier one.
    m_facebookModels.Reset();
    FireAndForget(LoadFacebook());
}

QCoro::Task<void> ChoosePicControlNew::LoadFacebook()
{
    // One sign-in at most: a sign-in that says yes and keeps no token ends
    // in the network message, not in another sign-in. The session manager
    // reads the token itself.
    co_await LoadSource(OutsideAccount::Facebook, [this](const QString&) {
        auto albums = WatchedFacebookList(std::make_shared<FacebookList>(FacebookList::AlbumsKind, QString()));
        m_facebookModels.Push(albums, QString());
        ShowListing(std::move(albums));
    });
}

std::shared_ptr<ChoosePicControlNew::FacebookList>
ChoosePicControlNew::WatchedFacebookList(std::shared_ptr<FacebookList> listing)
{
    const std::weak_ptr<FacebookList> refused = listing;
    // Queued, so the refused load has ended in its error state before the
    // list asks again.
    listing->SetTokenRefused(
        QueuedStart(this, [refused](ChoosePicControlNew& page) { return page.SignInToFacebookAgain(refused); }));
    return listing;
}

QCoro::Task<void> ChoosePicControlNew::SignInToFacebookAgain(std::weak_ptr<FacebookList> refused)
{
    const QPointer<ChoosePicControlNew> self(this);
    std::optional<QString> token;
    try {
        auto renewing = Import::RenewedToken(OutsideAccount::Facebook);
        token = co_await renewing;
    } catch (...) {
        // Said where the sign-in failed; the list keeps its error state.
    }
    // The session manager reads the new token itself.
    const std::shared_ptr<FacebookList> listing = refused.lock();
    if (!self || !token || !listing)
        co_return;
    LoadControl->setVisible(true);
    LoadControl->raise();
    auto refreshing = listing->Refresh();
    co_await refreshing;
}

QCoro::Task<void> ChoosePicControlNew::Instagran_Click()
{
    auto opening = OpenPageView(QStringLiteral("Instagram"));
    if (co_await opening)
        co_await LoadInstagram();
}

QCoro::Task<void> ChoosePicControlNew::LoadInstagram()
{
    co_await LoadSource(OutsideAccount::Instagram, [this](const QString& token) {
        // The sign-in keeps the user id beside the token; without it there
        // is no address to list, and the user is told, as for a refusal.
        QString userId;
        if (!LocalStorageManager::TryGetValue(InstagramOAuthUtils::keyUserId, userId) || userId.isEmpty()) {
            LoadControl->setVisible(false);
            ShowMessage::ShowErrorMessage(SomethingWrongText());
            return;
        }
        ShowListing(Import::MakeInstagramListing(userId, token));
    });
}

QCoro::Task<void> ChoosePicControlNew::PickCommunityPhoto(std::shared_ptr<Photo> photo, int index)
{
    const QPointer<ChoosePicControlNew> self(this);
    BeginTap();
    const PhotoClickSource source = IsMyPhoto.value_or(false) ? PhotoClickSource::user_quorbel : PhotoClickSource::free_quorbel;
    // Only a community photo or a folder picture is refused by a full
    // collage; the other sources add beyond it.
    const bool full = m_isMultiSelect && m_collageSource->Count() >= maxCellCount;
    if (!full) {
        try {
            const CancellationToken cancel = NewDownloadToken();
            const std::optional<IO::WFile> file = co_await Fetch(photo->url(), cancel);
            if (!self)
                co_return;
            if (!m_isMultiSelect) {
                if (!file) {
                    TellNothingCame();
                } else {
                    // The credit goes onto the copy alone: the cached
                    // download keeps its list, so a second pick credits once.
                    IO::WFile copy = co_await Import::NetworkPick::PrivateCopyAsync(*file, *photo);
                    if (!self)
                        co_return;
                    HandOver(copy);
                    AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::quorbel_reworkable);
                }
            } else if (file) {
                ImageCache::ImageDownloader::Bitmap rendition =
                    co_await ImageCache::ImageDownloader::GetImageAsync(photo->urlR240x240(), cancel);
                if (!self)
                    co_return;
                if (rendition) {
                    IO::WFile copy = co_await Import::NetworkPick::PrivateCopyAsync(*file, *photo);
                    if (!self)
                        co_return;
                    co_await AddToCollage(std::move(copy), rendition->Picture());
                }
            }
        } catch (...) {
            TellPickFailure(std::current_exception());
        }
    }
    if (!self)
        co_return;
    AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, index, source);
    EndTap();
}

QCoro::Task<void> ChoosePicControlNew::PickFacebookItem(FBItem item, int type, int index)
{
    const QPointer<ChoosePicControlNew> self(this);
    BeginTap();
    if (type == FacebookList::AlbumsKind) {
        if (m_host.ShowBack)
            m_host.ShowBack();
        auto photos = WatchedFacebookList(std::make_shared<FacebookList>(FacebookList::PhotosKind, item.Id));
        m_facebookModels.Push(photos, item.Id);
        ShowListing(std::move(photos));
        // The indicator stays up until the album's first page arrives.
        PageView->setEnabled(true);
        co_return;
    }
    if (type == FacebookList::PhotosKind) {
        AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, index, PhotoClickSource::facebook);
        try {
            const CancellationToken cancel = NewDownloadToken();
            const std::optional<QPair<QString, QString>> sources = co_await FbSessionManager::Instance().GetLargePhotoAsync(item.Id);
            std::optional<IO::WFile> file;
            QUrl second;
            if (self && sources) {
                const QUrl first(sources->first);
                second = QUrl(sources->second);
                file = co_await Fetch(first, cancel);
            }
            if (!self)
                co_return;
            // The collage draws the photo's second image.
            co_await TakeNetworkPicture(file, second, cancel, ChoosePicOrigin::facebook_my_photos);
        } catch (...) {
            TellPickFailure(std::current_exception());
        }
    }
    if (self)
        EndTap();
}

QCoro::Task<void> ChoosePicControlNew::TakeNetworkPicture(std::optional<IO::WFile> file, QUrl preview,
                                                           CancellationToken cancel, ChoosePicOrigin origin)
{
    const QPointer<ChoosePicControlNew> self(this);
    if (!file) {
        TellNothingCame();
        co_return;
    }
    IO::WFile copy = co_await Import::NetworkPick::PrivateCopyAsync(*file, file->OriginSources);
    if (!self)
        co_return;
    if (!m_isMultiSelect) {
        HandOver(copy);
    } else {
        const ImageCache::ImageDownloader::Bitmap canvas = co_await ImageCache::ImageDownloader::GetImageAsync(preview, cancel);
        if (!self)
            co_return;
        // Without its preview the picture stays out of the collage.
        if (canvas)
            co_await AddToCollage(std::move(copy), canvas->Picture());
    }
    AnalyticsLogger::Instance().ChoosePhoto(origin);
}

QCoro::Task<void> ChoosePicControlNew::PickInstagramItem(InstagramData item, int index)
{
    const QPointer<ChoosePicControlNew> self(this);
    BeginTap();
    const CancellationToken cancel = NewDownloadToken();
    AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, index, PhotoClickSource::instagram);
    try {
        const std::optional<IO::WFile> file = co_await Fetch(item.images.standard_resolution.url, cancel);
        if (!self)
            co_return;
        co_await TakeNetworkPicture(file, item.images.thumbnail.url, cancel, ChoosePicOrigin::instagram);
    } catch (...) {
        TellPickFailure(std::current_exception());
    }
    if (self)
        EndTap();
}

} // namespace Quorbel::Controls
