/*
 * Shows a list of picture sources and, in its place, a grid of pictures, and writes what the user
 * picks to a pipe. A tap on a source runs that entry's action. A listing given to ShowListing is
 * followed through its signals: the source that holds it turns its rows into tiles, and more pages
 * are fetched as the grid nears its end. In multi-select mode the chosen pictures gather in
 * m_collageSource, from which the template previews are drawn. The grid, the indicator and
 * m_shownListing are shared by these paths, so work that ends late must check that its page is
 * still the one shown.
 */
#include "import/chooser/ChoosePicControlNew.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "api/answers/FailureText.h"
#include "api/client/Merovant.h"
#include "api/outside/IListingFailure.h"
#include "controls/banners/BannerCollection.h"
#include "controls/banners/BannerStrip.h"
#include "controls/network/NetworkErrorControl.h"
#include "controls/popups/ChoosePicNew.h"
#include "core/async/FireAndForget.h"
#include "core/files/RunOnPool.h"
#include "core/imaging/BitmapBin.h"
#include "core/imaging/BitmapImage.h"
#include "core/imaging/ImageDecoder.h"
#include "core/net/ImageDownloader.h"
#include "core/net/WebException.h"
#include "foundation/info/QuorbelConst.h"
#include "import/chooser/ChooserText.h"
#include "import/chooser/CollageDetailDelegate.h"
#include "import/chooser/CollageDetailsModel.h"
#include "import/chooser/CollageFunctions.h"
#include "import/chooser/SourceSignInFailure.h"
#include "import/chooser/sources/CameraSource.h"
#include "import/chooser/sources/CommunitySource.h"
#include "import/chooser/sources/DropboxSource.h"
#include "import/chooser/sources/FacebookSource.h"
#include "import/chooser/sources/FolderSource.h"
#include "import/chooser/sources/GallerySource.h"
#include "import/chooser/sources/InstagramSource.h"
#include "import/chooser/sources/OneDriveSource.h"
#include "import/chooser/sources/RecentSource.h"
#include "import/folders/FolderPictures.h"
#include "import/network/CloudAccounts.h"
#include "import/recents/ChoosePicFileManager.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/UnhandledFailure.h"
#include "resources/Detail.h"
#include "resources/DetailArgs.h"
#include "resources/EditionsDetailsManager.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/VectorResource.h"
#include "texts/AppResources.h"

#include <QContextMenuEvent>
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
#include <array>
#include <utility>

namespace {
// Takes the failures that TokenRefused catches and carries on after.
Q_LOGGING_CATEGORY(lcChoosePicControlNewCaught, "quorbel.import.chooser")
} // namespace

namespace Quorbel::Controls {

namespace {

// Answers false when the app model cannot be had, so the chooser then behaves as on a desktop
// instead of failing to open.
bool IsPhone()
{
    try {
        return AppModel::CurrentModel().IsPhone();
    } catch (const std::exception&) {
        return false;
    }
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
    // Drawn at twice the side, so 24 gives a 48 pixel picture: it stays sharp on a screen with two
    // device pixels to a point, and QIcon scales it down elsewhere.
    QPixmap picture(side * 2, side * 2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    // Ended before the pixmap goes into the icon, so the icon takes a finished picture that
    // nothing paints on any more.
    painter.end();
    return QIcon(picture);
}

} // namespace

// A static hook: replacing it changes how files are picked for every chooser in the process.
ChoosePicControlNew::FilePicker ChoosePicControlNew::PickFiles = GallerySource::PickWithDialog;

ChoosePicControlNew::ChoosePicControlNew(QWidget* parent)
    : ChoosePicControlNew(InAppManagers::ChoosePicFileManager::Instance(), parent)
{
}

// The sources receive *this while the constructor is still running, before InitializeComponent has
// laid anything out, so their constructors must do no more than keep the reference. RecentSource
// also borrows the camera source; as members are built in the order of their declaration, m_camera
// has to be declared before m_recent.
ChoosePicControlNew::ChoosePicControlNew(InAppManagers::ChoosePicFileManager& manager, QWidget* parent)
    : QWidget(parent), CategoriesList(new QListWidget), recentPanel(new QWidget), RecentGridView(new QListWidget),
      PageView(new QListWidget), LoadControl(new QLabel), NoDataSection(new QLabel),
      ListingError(new NetworkErrorControl), SearchSection(new QWidget),
      SearchInRWKTBox(new QLineEdit), collagesTextGrid(new QWidget), collagesGrid(new QWidget),
      collageListView(new QListView), collageSourceView(new QListWidget), m_manager(manager), m_categories(std::make_shared<Categories>()),
      m_categoryFolders(std::make_shared<Categories>()), m_recentImageSources(std::make_shared<RecentItems>()),
      m_pageItems(std::make_shared<FolderItems>()), m_collageSource(std::make_shared<CollageItems>()),
      m_collageDetails(new CollageDetailsModel(this)), m_camera(std::make_unique<CameraSource>(*this)),
      m_recent(std::make_unique<RecentSource>(*this, *m_camera)), m_gallery(std::make_unique<GallerySource>(*this)),
      m_folders(std::make_unique<FolderSource>(*this)), m_community(std::make_unique<CommunitySource>(*this)),
      m_facebook(std::make_unique<FacebookSource>(*this)), m_instagram(std::make_unique<InstagramSource>(*this)),
      m_dropbox(std::make_unique<DropboxSource>(*this)), m_oneDrive(std::make_unique<OneDriveSource>(*this))
{
    InitializeComponent();
    emit PropertyChanged(QStringLiteral("RecentImageSources"));
    emit PropertyChanged(QStringLiteral("Categories"));
    // Connected while m_categories is still empty. Only later insertions make rows, and row and
    // entry numbers must stay equal because a click is passed on as a row number.
    FollowCategories();
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Unloaded, this,
            &ChoosePicControlNew::ChoosePicControlNew_Unloaded);
}

ChoosePicControlNew::~ChoosePicControlNew()
{
    IsFolderLoading = false;
    // The bar holds the listing by a plain pointer.
    ListingError->set_Model(nullptr);
    // A chooser that is its own window hides it while QWidget tears down,
    // after this part of the object is gone: the watch must not see that.
    disconnect(m_windowVisibility);
}

// Builds both faces of the chooser in one column, the source list and recentPanel with its grids;
// Header_Click later swaps them by visibility alone. The widgets were made without a parent in the
// constructor, and adding them to the layouts here gives them their owner.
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
    SearchInRWKTBox->setObjectName(QStringLiteral("SearchInRWKTBox"));
    SearchInRWKTBox->setPlaceholderText(AppResources::gen_search());
    SearchInRWKTBox->setAccessibleName(AppResources::gen_search());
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
    NoDataSection->setText(ChooserText("gen_no_photos", "No photos"));
    NoDataSection->setAlignment(Qt::AlignCenter);
    NoDataSection->setVisible(false);
    panel->addWidget(NoDataSection);
    ListingError->setObjectName(QStringLiteral("ListingError"));
    ListingError->NoNetworkTextBlock->setWordWrap(true);
    // A later page that fails says so under the tiles already shown.
    ListingError->set_ShowsPagingErrors(true);
    // The bar asks for this text whenever it needs one. A failed sign-in is recognised by being
    // the bar's present model. Otherwise the shown listing is asked for its last failure, and a
    // listing that keeps none gives an empty text.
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
    // Room for the picture, the scroll bar below it, both frame edges and 8 pixels more. With a 16
    // pixel scroll bar and a 1 pixel frame that is the picture side plus 26.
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
    // The row's height comes from the delegate, so the delegate has to be set before this line;
    // otherwise the default one would be asked and the previews would be cut off.
    collageListView->setFixedHeight(collageListView->itemDelegate()->sizeHint({}, {}).height() +
                                    collageListView->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                    2 * collageListView->frameWidth());
    auto* hint = new QLabel(ChooserText("tooltip_create_collage", "Select photos to create collage"));
    hint->setAlignment(Qt::AlignCenter);
    new QVBoxLayout(collagesTextGrid);
    collagesTextGrid->layout()->addWidget(hint);
    collagesGrid->setVisible(false);
    collagesTextGrid->setVisible(false);
    panel->addWidget(collagesTextGrid);
    panel->addWidget(collagesGrid);

    // The indicator has a parent but no place in a layout, as it lies over everything else.
    // resizeEvent therefore has to give it its size, and those who show it call raise() to bring
    // it to the top.
    LoadControl->setParent(this);
    LoadControl->setObjectName(QStringLiteral("LoadControl"));
    LoadControl->setText(QStringLiteral("…"));
    LoadControl->setAlignment(Qt::AlignCenter);
    LoadControl->setVisible(false);
    // A QLabel has no click signal, so the tap that cancels a download is caught in eventFilter.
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

// Belongs before the first show: the source list is built then and leaves out the Quorbel entry
// only if withoutQuorbel is already set. The host's callbacks are tested before they are called
// here, so a host may leave out those it does not need.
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

// Makes a pipe of its own from the name, so the caller's object need not live as long as the
// chooser. Until this has been called, HandOver drops the file and the chooser stays open.
void ChoosePicControlNew::SetDesinationPipe(const IO::Pipe<IO::WFile>& pipe)
{
    m_desinationPipe.emplace(pipe.Name());
}

// Kept without its item type, which CollageListView_ItemClick adds when it writes. Without this
// pipe a tap on a template does nothing.
void ChoosePicControlNew::SetCollagePipe(const IO::PipeBase& pipe)
{
    m_collagePipe.emplace(pipe);
}

// isHidden() reports what was set on the list itself. isVisible() would also be false while the
// whole chooser is off the screen, and Header_Click would then take the wrong branch.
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

// Runs on each show, not just the first, so each part guards itself: isFirstLoad for the recents,
// an empty list for the categories, m_collageLoadStarted for the templates and the remembered
// window for the watch.
void ChoosePicControlNew::ChoosePicControl_Loaded()
{
    if (parentWidget())
        resize(parentWidget()->width(), height());
    if (isFirstLoad) {
        isFirstLoad = false;
        if (m_host.SetHeader)
            m_host.SetHeader(ChooserText("gen_recent", "Recent"));
        m_recent->Fill(IsPhone());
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
    // Forgetting the window lets the next load set a new watch, be it in the same window or
    // another.
    m_watchedWindow.clear();
}

void ChoosePicControlNew::WatchWindowVisibility()
{
    // One watch at a time: a second load of the same window (a restored
    // window shows its widgets again) must not double the refreshes.
    QWindow* const handle = window()->windowHandle();
    // Without a native window there is nothing to watch until the next show. The connection is
    // tested along with the window because it is false after a disconnect, and the same window
    // must then be watched again.
    if (!handle || (handle == m_watchedWindow && m_windowVisibility))
        return;
    disconnect(m_windowVisibility);
    m_watchedWindow = handle;
    const auto shown = [](QWindow::Visibility visibility) {
        return visibility != QWindow::Hidden && visibility != QWindow::Minimized;
    };
    m_windowVisible = shown(handle->visibility());
    // Only a change between shown and not shown counts. Windowed to maximized is shown both times
    // and does nothing; minimized to windowed goes from false to true and redraws the previews.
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
    // Set before the first await, so a second show while the templates are still being read starts
    // no second load. It is not cleared on failure either: the list is read at most once per
    // chooser.
    if (std::exchange(m_collageLoadStarted, true))
        co_return;
    set_ListCollageDetails({});
    const QPointer<ChoosePicControlNew> self(this);
    try {
        auto reading = Resources::EditionsDetailsManager::Instance().GetCustomCollages();
        const std::optional<Resources::Categories> categories = co_await reading;
        // The chooser may have been closed during the await. No member may be touched before self
        // has been tested.
        if (!self || !categories)
            co_return;
        CollageDetails templates;
        for (qsizetype c = 0; c < categories->size(); ++c) {
            const QList<std::shared_ptr<Resources::Detail>>& items = categories->at(c)->items;
            for (qsizetype i = 0; i < items.size(); ++i) {
                // The name keeps the template's place from before the sort: the second item of the
                // first category is 0-1 wherever it ends up in the list.
                items[i]->name = QStringLiteral("%1-%2").arg(c).arg(i);
                templates.push_back(items[i]);
            }
        }
        // Ascending order is relied on twice: back() below gives the largest cell count, and
        // SetImagesForCollageDetails takes the first template that is big enough. Counts of 4, 2,
        // 3, 2 become 2, 2, 3, 4, the two twos in their old order, and maxCellCount becomes 4.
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
        // The entry outlives this call, so the opener is moved into it. It reaches the sources
        // through the chooser's plain pointer and must not be run once the chooser is gone.
        entry.Action = [open = std::move(open)] { FireAndForget(open()); };
        entry.SVGPath = QString::fromLatin1(icon);
        m_categories->Append(entry);
    };
    network("Reworkable", "PRecentReworkable", [this] { return m_community->Reworkable_Click(); });
    if (!withoutQuorbelButton)
        network("Quorbel", "PRecentQuorbel", [this] { return m_community->Quorbel_Click(); });
    network("Facebook", "PRecentFB", [this] { return m_facebook->Facebook_Click(); });
    network("Dropbox", "PRecentDropbox", [this] { return m_dropbox->Dropbox_Click(); });
    network("Instagram", "PRecentInstagram", [this] { return m_instagram->Instagran_Click(); });
    network("One Drive", "PRecentOneDrive", [this] { return m_oneDrive->Skydrive_Click(); });
    ChoosePicCategoryItem recent;
    recent.Name = ChooserText("gen_recent", "Recent");
    recent.Action = [this] { m_recent->Recent_Click(); };
    recent.SVGPath = QStringLiteral("PRecentFolder");
    m_categories->Append(recent);
    ChoosePicCategoryItem gallery;
    gallery.Name = ChooserText("button_choose_from_gallery", "Choose From Gallery");
    gallery.Action = [this] { FireAndForget(m_gallery->Gallery_Click()); };
    gallery.SVGPath = QStringLiteral("PRecentGallery");
    m_categories->Append(gallery);
    ChoosePicCategoryItem more;
    more.Name = ChooserText("gen_more", "More");
    more.Action = [this] { More_Click(); };
    more.SVGPath = QStringLiteral("PRecentMore");
    // The one entry whose tap changes the list itself, adding or removing folder rows, instead of
    // opening a source.
    more.IsMore = true;
    m_categories->Append(more);
    FireAndForget(m_folders->InitilizeImageFolders());
}

void ChoosePicControlNew::FollowCategories()
{
    connect(m_categories.get(), &ObservableItemsSignals::Inserted, this, [this](int index) {
        const ChoosePicCategoryItem& entry = m_categories->At(index);
        // A picture the entry brings along comes first, and the packaged vector icon is drawn only
        // when there is none. This works because TileIcon turns a null image into a null icon.
        QIcon icon = TileIcon(entry.Icon);
        if (icon.isNull() && !entry.IsPNGPath && !entry.SVGPath.isEmpty())
            icon = SourceIcon(entry.SVGPath, CategoriesList->iconSize().height());
        auto* item = new QListWidgetItem(icon, entry.Name);
        item->setData(Qt::UserRole, entry.SVGPath);
        CategoriesList->insertItem(index, item);
    });
    // takeItem hands the row over to the caller, so it has to be deleted here; for a row that does
    // not exist it returns null, which delete accepts.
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
    // A copy, because the action may change m_categories: More_Click adds and removes entries
    // while the tapped entry's own function is still running.
    const ChoosePicCategoryItem entry = m_categories->At(index);
    if (entry.IsFolder) {
        if (entry.ActionPath)
            entry.ActionPath(entry.FolderPath);
    } else if (entry.Action) {
        entry.Action();
    }
}

// Folders are matched by FolderPath, so one that is already listed is not added twice. With
// folders A and B known and A listed, the first tap appends B and the next takes away both. The
// flag flips only after the loop, since every round has to read the same state.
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

// ---- the header and the views

void ChoosePicControlNew::Header_Click()
{
    // Swaps the source list and the pictures, whichever is up now. Being a toggle, it opens the
    // pictures for PrepareShowPageView only if the source list is showing when that method is
    // called.
    if (isAnimationRunning)
        return;
    isAnimationRunning = true;
    cts.Cancel();
    // The arrow's half turn: taps during it are ignored.
    if (m_downArrow) {
        // The angle only grows, 0, 180, 360, 540, so the remainder is what tells the two positions
        // apart: 0 and 360 both count as down. It has to be read before the half turn is added.
        const bool down = m_downArrow->property("Angle").toInt() % 360 == 0;
        m_downArrow->setProperty("Angle", m_downArrow->property("Angle").toInt() + 180);
        if (auto* arrow = qobject_cast<QLabel*>(m_downArrow.data()))
            arrow->setText(down ? QStringLiteral("▴") : QStringLiteral("▾"));
    }
    // Taps are accepted again after 150 ms. With the chooser as its context, the timer does not
    // fire once the chooser is gone.
    QTimer::singleShot(150, this, [this] { isAnimationRunning = false; });
    QWidget* banner = bannerToHide();
    if (IsCategoriesListVisible()) {
        // On a phone held sideways the banner gives its height to the pictures. Otherwise the
        // banner, hidden when the source list opened, comes back if the host wants it and it has
        // something to show.
        const bool landscape = IsPhone() && window()->width() > window()->height();
        if (banner && landscape)
            banner->setVisible(false);
        else if (banner && showBanner)
            banner->setVisible(banner->isHidden() && HoldsBanners(*banner));
        CategoriesList->setVisible(false);
        recentPanel->setVisible(true);
        // Names the grid now on show. It is set before AttachBehavior so that a callback reading
        // it finds the present grid and not the last one.
        setProperty("Tag", QVariant::fromValue<QObject*>(PageView->isHidden() ? RecentGridView : PageView));
        if (m_host.AttachBehavior)
            m_host.AttachBehavior();
    } else {
        if (banner)
            banner->setVisible(false);
        // The download was cancelled above, so nothing is left for the indicator to wait for.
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
    // The banner belongs to the host and is looked up anew on each call among the parent's direct
    // children, so no pointer is kept to a widget the host may remove.
    QWidget* parent = parentWidget();
    if (!parent)
        return nullptr;
    for (QObject* child : parent->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->objectName() == u"bannerToHide")
            return widget;
    }
    return nullptr;
}

// Header_Click and a tap on the indicator cancel whatever cts holds at that moment. A source must
// therefore take its token after PrepareShowPageView, whose call to Header_Click would otherwise
// cancel it at once.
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
    // A grid's viewport can change without the chooser itself being resized, as when a hidden grid
    // is shown, so the tiles are fitted here as well as in resizeEvent.
    if ((watched == RecentGridView->viewport() || watched == PageView->viewport()) && event->type() == QEvent::Resize)
        ResizeTiles();
    if (watched == RecentGridView->viewport() && event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        if (QListWidgetItem* item = RecentGridView->itemAt(menu->pos()))
            FireAndForget(recentProject_RightTapped(RecentGridView->row(item)));
        // The right click ends here, whether or not it hit a tile. The other watched events go on
        // to their widgets, which still need them.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Clears the page and brings it up with the indicator running, which stays until ImagesLoaded,
// ListingFailed or a tap ends it. PageView has to be shown before Header_Click, which reads its
// visibility to tell which grid is current. ShowListing(nullptr) cuts off the last listing, so its
// late rows cannot land on the new page.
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
    // Made on the first call and shared by all later ones. The cast matches the exact type, so
    // anything but a WFile, a path string for example, gives a null image.
    static const ImageConverter converter = [](const std::any& value) -> std::shared_ptr<Imaging::BitmapImage> {
        if (const auto* file = std::any_cast<IO::WFile>(&value))
            return Imaging::BitmapBin::OpenAsImage(*file);
        return nullptr;
    };
    return converter;
}

// Three columns below 480, four below 840 and five from there on, after taking off 4 pixels for
// every column but one. A width of 600 gives (600 - 12) / 4 = 147, and 1016 gives (1016 - 16) / 5
// = 200. A width of 0 means not laid out yet and gives a fixed 280.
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
    // A panel that is not on screen may not have its real width yet, so 0 is passed and the fixed
    // size is used.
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
        // With a panel 600 wide and a 16 pixel bar the tiles are sized for 584, which makes (584 -
        // 12) / 4 = 143. A grid that is not shown gets the plain size and is fitted once its
        // viewport is resized.
        const int bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        const bool shown = grid->isVisible() && recentPanel->isVisible();
        Import::SizeTiles(grid, shown ? ItemSizeFor(recentPanel->width() - bar) : ItemSize());
    }
}

// ---- the tiles

void ChoosePicControlNew::ShowPageItems(std::shared_ptr<FolderItems> items)
{
    m_pageItems = std::move(items);
    // m_pageItems has to be replaced first: the handler set up here compares its own collection
    // with it and ignores every other.
    FollowPage(m_pageItems);
}

// Only insertions from now on make tiles, so a collection has to be followed while it is still
// empty. A folder the user has left may go on filling its collection; the comparison keeps those
// pictures off the present page.
void ChoosePicControlNew::FollowPage(const std::shared_ptr<FolderItems>& items)
{
    connect(items.get(), &ObservableItemsSignals::Inserted, this, [this, items](int index) {
        if (items != m_pageItems)
            return;
        auto* const tile = new QListWidgetItem(TileIcon(items->At(index).Image), QString());
        // The tile shows the picture alone: a screen reader says its file's name.
        tile->setData(Qt::AccessibleTextRole, QFileInfo(items->At(index).FilePath).fileName());
        PageView->insertItem(index, tile);
    });
}

// ---- picks

QIcon ChoosePicControlNew::TileIcon(const QImage& image)
{
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// The limit is the cell count of the largest template: if that is 9, the collage is full at the
// ninth picture. Outside multi-select it is never full.
bool ChoosePicControlNew::IsCollageFull() const
{
    return m_isMultiSelect && m_collageSource->Count() >= maxCellCount;
}

void ChoosePicControlNew::HandOver(const IO::WFile& file)
{
    if (!m_desinationPipe)
        return;
    m_desinationPipe->Write(file);
    // Remembered for CloseAfterPick, which closes the chooser only if a file really went into the
    // pipe.
    m_pickWrote = true;
}

void ChoosePicControlNew::CloseAfterPick()
{
    // Read and cleared in one step, so one write closes the chooser once. A tap that wrote
    // nothing, such as opening a folder, leaves it open, and so does every pick in multi-select
    // mode.
    const bool wrote = std::exchange(m_pickWrote, false);
    if (!m_isMultiSelect && wrote && m_host.CloseChoosePic)
        m_host.CloseChoosePic();
}

QCoro::Task<void> ChoosePicControlNew::PrepareForCollage(IO::WFile file)
{
    // Every collage picture is held at half the largest size for its aspect.
    std::unique_ptr<QIODevice> stream = co_await file.OpenAsRandomStreamAsync(IO::FileMode::Open, IO::FileAccess::Read);
    const QByteArray bytes = stream->readAll();
    // Lets go of the file before ScaleImage gets it, so the two do not hold it open at once.
    stream.reset();
    // The picture is inspected on a pool thread to keep the window responsive; the lambda has its
    // own handle on the bytes.
    auto inspecting = IO::Detail::RunOnPoolAsync([bytes] { return Imaging::ImageDecoder::Inspect(bytes); });
    const QSize size = co_await inspecting;
    // The cast keeps the fraction: 960x640 gives 1.5, where whole-number division would give 1 and
    // a limit for a square. The halves below are whole numbers again, so a limit of 1600x1067
    // becomes 800x533.
    const QSize largest = QuorbelConst::ImageMaxSize(double(size.width()) / size.height(), false);
    co_await Imaging::BitmapBin::ScaleImage(file, QSizeF(largest.width() / 2, largest.height() / 2), true);
}

QCoro::Task<void> ChoosePicControlNew::AddToCollage(IO::WFile file, QImage canvas)
{
    CollageImageItem item;
    item.Canvas = std::move(canvas);
    // Read before the file is moved on the next line, as a moved-from file need not still have its
    // sources.
    item.OriginSource = file.OriginSources;
    item.File = std::move(file);
    // Appending raises Inserted, which already rebuilds the strip of chosen pictures; only the
    // previews are left to draw.
    m_collageSource->Append(std::move(item));
    SetImagesForCollageDetails(false);
    co_return;
}

// Rebuilds the whole strip on each change, so that its rows keep the same numbers as the entries
// of m_collageSource. A tap on the strip depends on that.
void ChoosePicControlNew::ShowChosenPictures()
{
    collageSourceView->clear();
    for (const CollageImageItem& item : m_collageSource->Items()) {
        const QPixmap picture = QPixmap::fromImage(
            item.Canvas.scaled(ChosenPictureSide, ChosenPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        auto* const chosen = new QListWidgetItem(QIcon(picture), QString(), collageSourceView);
        chosen->setData(Qt::AccessibleTextRole, item.File.FileName());
    }
}

// Takes the tapped picture out of the collage. It works from the row number alone, because the
// removal rebuilds the strip and destroys the item that was tapped.
void ChoosePicControlNew::collageSource_ItemClick(int row)
{
    if (row >= 0 && row < m_collageSource->Count())
        m_collageSource->RemoveAt(row);
    SetImagesForCollageDetails(false);
}

void ChoosePicControlNew::SetImagesForCollageDetails(bool isrefresh)
{
    const int chosen = m_collageSource->Count();
    // At most one of the two areas shows: the strip and templates once a picture is chosen, the
    // hint before that, and neither outside multi-select.
    collagesGrid->setVisible(m_isMultiSelect && chosen > 0);
    collagesTextGrid->setVisible(m_isMultiSelect && chosen == 0);
    if (!m_isMultiSelect || chosen == 0)
        return;
    QList<QImage> brushes;
    for (const CollageImageItem& item : m_collageSource->Items())
        brushes.push_back(item.Canvas);
    // Tells the model how many cells are needed. CollageListView_ItemClick later asks the model's
    // flags whether a template may be used.
    m_collageDetails->SetChosenCount(chosen);
    const CollageDetails& details = m_collageDetails->Items();
    for (const std::shared_ptr<Resources::Detail>& detail : details) {
        const auto draw = [&](QImage* target) {
            return CollageFunctions::CrateIconSourceAsync(target, *detail, CollagePreviewSize, CollagePreviewBorder,
                                                          brushes, true);
        };
        // A refresh draws each preview into a new image; otherwise the template's present image is
        // handed to draw and replaced by the result.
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
    // sideways list takes no leading-edge hint from scrollTo): at its left
    // edge, or its right one in a right-to-left layout, where the scroll bar
    // runs the other way.
    const auto fits = std::find_if(details.begin(), details.end(),
                                   [chosen](const auto& detail) { return detail->cellCount >= chosen; });
    // With cell counts 2, 3, 4 and three pictures chosen, the second template leads. If its left
    // edge is at 120 and the bar at 40, the bar moves to 160. When more pictures are chosen than
    // any template holds, the list stays where it is.
    if (fits != details.end()) {
        const QModelIndex lead = m_collageDetails->index(static_cast<int>(fits - details.begin()));
        const QRect shown = collageListView->visualRect(lead);
        QScrollBar* const bar = collageListView->horizontalScrollBar();
        bar->setValue(bar->value() + (collageListView->isRightToLeft()
                                          ? collageListView->viewport()->width() - 1 - shown.right()
                                          : shown.left()));
    }
}

void ChoosePicControlNew::CollageListView_ItemClick(int index)
{
    const CollageDetails& details = m_collageDetails->Items();
    // A template the model reports as disabled is refused here too, so it cannot be handed over
    // with pictures it has no use for.
    if (!m_collagePipe || index < 0 || index >= details.size() ||
        !(m_collageDetails->flags(m_collageDetails->index(index)) & Qt::ItemIsEnabled))
        return;
    auto args = std::make_shared<Resources::DetailArgs>();
    args->Item = details.at(index);
    // A copy: the list goes on changing while the popup closes.
    args->CollageImageSource = QList<CollageImageItem>(m_collageSource->Items().begin(), m_collageSource->Items().end());
    // Written before the host is asked to close, since closing may take the chooser and its pipe
    // away.
    IO::Pipe<Resources::DetailArgsPtr>(*m_collagePipe).Write(std::move(args));
    if (m_host.CloseChoosePic)
        m_host.CloseChoosePic();
}

// ---- routing to the sources

ChooserSource* ChoosePicControlNew::ShownSource() const
{
    // Finds the network source that claims the shown listing, or null for a folder page, which has
    // no listing. A new network source has to be added to this array, or its rows get no tiles and
    // its tiles ignore taps.
    if (!m_shownListing)
        return nullptr;
    const std::array<ChooserSource*, 5> sources{m_community.get(), m_dropbox.get(), m_facebook.get(),
                                                m_instagram.get(), m_oneDrive.get()};
    for (ChooserSource* source : sources)
        if (source->Holds(*m_shownListing))
            return source;
    return nullptr;
}

QCoro::Task<void> ChoosePicControlNew::PageView_ItemClick(int index)
{
    // Without a listing the grid shows a folder's pictures, which FolderSource handles. With one,
    // a row outside it or a listing no source claims is ignored.
    if (!m_shownListing) {
        co_await m_folders->Pick(index);
        co_return;
    }
    ChooserSource* const source = ShownSource();
    if (source && index >= 0 && index < m_shownListing->rowCount())
        co_await source->Pick(index);
}

QCoro::Task<void> ChoosePicControlNew::RecentGridView_ItemClick(int index)
{
    co_await m_recent->RecentGridView_ItemClick(index);
}

QCoro::Task<void> ChoosePicControlNew::recentProject_RightTapped(int index)
{
    co_await m_recent->recentProject_RightTapped(index);
}

QCoro::Task<void> ChoosePicControlNew::Gallery_Click()
{
    co_await m_gallery->Gallery_Click();
}

QCoro::Task<void> ChoosePicControlNew::Folder_Click(QString path)
{
    co_await m_folders->Folder_Click(std::move(path));
}

// ---- network listings

void ChoosePicControlNew::ShowListing(std::shared_ptr<Network::DataModel::NetworkDataModelBase> listing)
{
    disconnect(m_listingLoaded);
    disconnect(m_listingRows);
    disconnect(m_listingFailed);
    // The bar keeps a plain pointer, so it has to let go before the two lines below, either of
    // which may free the object it points at.
    ListingError->set_Model(nullptr);
    m_signInFailure.reset();
    m_shownListing = std::move(listing);
    PageView->clear();
    if (!m_shownListing)
        return;
    ListingError->set_Model(m_shownListing.get());
    // A new collection also ends the last folder page: its handler no longer finds its own items
    // in m_pageItems and stops adding tiles.
    m_pageItems = std::make_shared<FolderItems>();
    m_listingLoaded = connect(m_shownListing.get(), &Network::DataModel::NetworkDataModelBase::ItemsLoaded, this,
                              &ChoosePicControlNew::ImagesLoaded);
    // A listing that could not be read ends in its error state: the
    // indicator must not wait for a page that will never come.
    m_listingFailed = connect(m_shownListing.get(), &Network::DataModel::NetworkDataModelBase::NetworkErrorOccurred,
                              this, &ChoosePicControlNew::ListingFailed);
    m_listingRows = connect(m_shownListing.get(), &QAbstractItemModel::rowsInserted, this,
                            [this](const QModelIndex&, int first, int last) { AddListingTiles(first, last); });
    // Rows loaded before the connection raise no signal, so they are added by hand. An empty
    // listing gives the range 0 to -1, which a source's AddTiles has to take as nothing to do.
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
    // With a maximum of 300 the next page is asked for at 300 but not at 299. A maximum of 0 means
    // that everything fits, so pages go on loading until the grid can scroll or the listing has no
    // more.
    if (PageView->count() == 0 || bar->maximum() == 0 || bar->value() == bar->maximum())
        m_shownListing->fetchMore({});
}

void ChoosePicControlNew::AddListingTiles(int first, int last)
{
    if (ChooserSource* const source = ShownSource()) {
        source->AddTiles(first, last);
        // Sized after the tiles are in, so that the new ones are covered too.
        ResizeTiles();
    }
}

// The tile appears at once with its icon, and the thumbnail replaces that when it arrives.
// PageView owns the tile, so the returned pointer is good only until the grid is next cleared.
QListWidgetItem* ChoosePicControlNew::AddTile(int row, const QString& name, const QUrl& thumb, const QIcon& icon)
{
    auto* tile = new QListWidgetItem(icon, name);
    PageView->insertItem(row, tile);
    if (thumb.isValid() && !thumb.isEmpty())
        FireAndForget(ShowTileThumb(row, thumb));
    return tile;
}

void ChoosePicControlNew::SetTileIcon(int row, const QImage& picture)
{
    // The row may be gone by the time a picture is ready; item() then returns null and the picture
    // is dropped.
    if (QListWidgetItem* tile = PageView->item(row))
        tile->setIcon(TileIcon(picture));
}

QCoro::Task<void> ChoosePicControlNew::ShowTileThumb(int row, QUrl address)
{
    const QPointer<ChoosePicControlNew> self(this);
    // Held over the download to tell whether the row still means the same picture. After a change
    // of listing, row 3 would be another one. Holding the listing also keeps its address from
    // being reused by a newer one, so comparing the pointers is enough.
    const std::shared_ptr<Network::DataModel::NetworkDataModelBase> listing = m_shownListing;
    ImageCache::ImageDownloader::Bitmap thumb;
    try {
        thumb = co_await ImageCache::ImageDownloader::GetImageAsync(address);
    } catch (...) {
        // A tile without its picture stays blank.
    }
    if (!self || !thumb || m_shownListing != listing)
        co_return;
    SetTileIcon(row, thumb->Picture());
}

void ChoosePicControlNew::ImagesLoaded()
{
    LoadControl->setVisible(false);
    NoDataSection->setVisible(!m_shownListing || m_shownListing->rowCount() == 0);
    // Put off to the event loop, so that the next fetch does not start inside the signal of the
    // load that has just reported.
    QTimer::singleShot(0, this, &ChoosePicControlNew::AskForMoreTiles);
}

QCoro::Task<bool> ChoosePicControlNew::OpenPageView(QString header)
{
    const QPointer<ChoosePicControlNew> self(this);
    auto probing = IsOnline();
    // The await comes first and self is tested after it, since the chooser may close meanwhile. A
    // false answer can mean either offline or closed, so the caller must not touch the chooser
    // after it.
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

void ChoosePicControlNew::ShowSignInFailure(QString why, std::function<void()> retry)
{
    LoadControl->setVisible(false);
    // Has to come before the new failure is made, because ShowListing drops the one held in
    // m_signInFailure.
    ShowListing(nullptr);
    m_signInFailure = std::make_unique<SourceSignInFailure>(std::move(why), [this, retry] {
        // Queued: the retry replaces the failure whose command runs it.
        QTimer::singleShot(0, this, retry);
    });
    ListingError->set_Model(m_signInFailure.get());
}

namespace {

// An exception_ptr shows its type only when rethrown. Only a WebException can count as a refused
// token, judged by its HTTP status; no failure at all, or one of another type, gives false.
bool TokenRefused(const std::exception_ptr& failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const Net::WebException& web) {
        return Import::IsTokenRefused(web.HttpStatus());
    } catch (...) {
        qCInfo(lcChoosePicControlNewCaught) << "TokenRefused carried on after"
                                            << Quorbel::Diagnostics::ExceptionText(std::current_exception());
    }
    return false;
}

} // namespace

// Other failures stay in the bar with their text and a retry. A refused token goes on to the
// source that owns the listing, because repeating the same request would be refused again.
void ChoosePicControlNew::ListingFailed()
{
    LoadControl->setVisible(false);
    const auto* kept = dynamic_cast<const IListingFailure*>(m_shownListing.get());
    ChooserSource* const source = ShownSource();
    if (!kept || !source || !TokenRefused(kept->LastFailure()))
        return;
    // Queued, so the refused load has ended in its error state first.
    QTimer::singleShot(0, this, [source] { FireAndForget(source->TokenRefused()); });
}

// ---- the taps

void ChoosePicControlNew::BeginTap()
{
    // The grid is disabled so that a second tap cannot start while the first is at work. Each call
    // needs its EndTap, also when the pick fails, or the grid stays dead under the indicator.
    LoadControl->setVisible(true);
    LoadControl->raise();
    PageView->setEnabled(false);
}

void ChoosePicControlNew::EndTap()
{
    LoadControl->setVisible(false);
    PageView->setEnabled(true);
    // Comes last, because the host may take the chooser down when it is asked to close.
    CloseAfterPick();
}

// ---- what the sources keep

bool ChoosePicControlNew::DropboxBack()
{
    return m_dropbox->DropboxBack();
}

bool ChoosePicControlNew::FacebookBackToAlbum()
{
    return m_facebook->FacebookBackToAlbum();
}

bool ChoosePicControlNew::OneDriveBack()
{
    return m_oneDrive->OneDriveBack();
}

void ChoosePicControlNew::SearchInRWK()
{
    m_community->SearchInRWK();
}

// This accessor and the ones below hand out references to what the sources keep. The chooser owns
// the sources, so the references must not be used after it is gone.
const std::optional<QString>& ChoosePicControlNew::QueryText() const
{
    return m_community->QueryText();
}

const Import::BrowsingStack<ChoosePicControlNew::FacebookList>& ChoosePicControlNew::FacebookModels() const
{
    return m_facebook->FacebookModels();
}

const Import::BrowsingStack<DropBoxDataModel>& ChoosePicControlNew::DropboxModels() const
{
    return m_dropbox->DropboxModels();
}

const Import::BrowsingStack<SkyDriveDataModel>& ChoosePicControlNew::OneDriveModels() const
{
    return m_oneDrive->OneDriveModels();
}

const QString& ChoosePicControlNew::DropboxPath() const
{
    return m_dropbox->DropboxPath();
}

} // namespace Quorbel::Controls
