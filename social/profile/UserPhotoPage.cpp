/*
 * Shows two tabs, each a grid over its own paged photo list, and hands the clicked photo's address
 * to the page that asked for it. Loading the state takes the pipe's name and selects the first
 * tab; selecting a tab creates its list if there is none or it is empty, and makes it the page's
 * current model. Both grids share one tile width, worked out again on each tab change and viewport
 * resize and read by the delegates through a callback. A click writes the pipe before the page
 * leaves.
 */
#include "social/profile/UserPhotoPage.h"

#include "social/people/CommunityPageSupport.h"
#include "social/profile/ProfileListDelegate.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "api/records/common/LocalizedText.h"
#include "api/records/community/Photo.h"
#include "api/requests/PagingRequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/popups/PopupFrame.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace Quorbel {

namespace {

using C = QuorbelRequestUrlConstructor;

constexpr double PhotoAvgSize = 140;
constexpr double Spacing = 4;

QListView* Grid(const QString& name, QWidget* parent, std::function<ProfileItemSizes()> sizes)
{
    auto* const grid = new QListView(parent);
    grid->setObjectName(name);
    grid->setViewMode(QListView::IconMode);
    grid->setResizeMode(QListView::Adjust);
    grid->setMovement(QListView::Static);
    grid->setSpacing(0);
    // A scroll bar that came and went would narrow the grid under its last
    // column, which then wraps.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The delegate gets a function instead of a number, so it can ask for the tile size again
    // after the width has changed.
    grid->setItemDelegate(new ProfileListDelegate(grid, std::move(sizes)));
    return grid;
}

// The grid is handed back through the reference, which is the page's own GridView or RwkGridView
// member; the section's name decides the grid's object name.
QWidget* Section(const QString& name, QListView*& grid, QWidget* parent, std::function<ProfileItemSizes()> sizes)
{
    auto* const section = new QWidget(parent);
    section->setObjectName(name);
    auto* const rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    grid = Grid(name == QLatin1String("PhotosSection") ? QStringLiteral("GridView") : QStringLiteral("RwkGridView"),
                section, std::move(sizes));
    rows->addWidget(grid);
    return section;
}

} // namespace

void UserPhotoPage::RegisterPageType()
{
    Platform::PageRegistry::Register<UserPhotoPage>(QString::fromLatin1(PageType));
}

double UserPhotoPage::ItemSizeFor(double width)
{
    const double available = width - Spacing;
    // A column needs 144 pixels, the tile and its gap. A width of 600 leaves 596, which holds 4
    // columns, and each tile becomes (596 - 16) / 4 = 145. A width of 200 leaves 196, room for one
    // column, and the tile is 192.
    const int n = static_cast<int>(std::trunc(available / (PhotoAvgSize + Spacing)));
    if (n <= 1)
        return available - Spacing;
    return (available - Spacing * n) / n;
}

UserPhotoPage::UserPhotoPage(QWidget* parent) : BasePage(parent)
{
    setObjectName(QString::fromLatin1(PageType));
    SetPageTitle(LocalizedText("gen_photos", "Photos"));
    auto* const content = new QWidget(this);
    auto* const rows = new QVBoxLayout(content);
    auto* const header = new QWidget(content);
    header->setObjectName(QStringLiteral("HeaderGrid"));
    auto* const tabs = new QHBoxLayout(header);
    tabs->setContentsMargins(0, 0, 0, 0);
    PhotosBtn = new QRadioButton(LocalizedText("gen_photos", "Photos"), header);
    PhotosBtn->setObjectName(QStringLiteral("PhotosBtn"));
    RWKBtn = new QRadioButton(AppResources::gen_reworkable(), header);
    RWKBtn->setObjectName(QStringLiteral("RWKBtn"));
    auto* const group = new QButtonGroup(this);
    group->addButton(PhotosBtn);
    group->addButton(RWKBtn);
    tabs->addWidget(PhotosBtn);
    tabs->addWidget(RWKBtn);
    tabs->addStretch(1);
    rows->addWidget(header);

    const auto sizes = [this] {
        ProfileItemSizes tile;
        // Whole pixels: a tile one pixel too wide would wrap the last column.
        tile.ItemsWidth = std::floor(itemWidth);
        return tile;
    };
    PhotosSection = Section(QStringLiteral("PhotosSection"), GridView, content, sizes);
    RWKSection = Section(QStringLiteral("RWKSection"), RwkGridView, content, sizes);
    RWKSection->hide();
    rows->addWidget(PhotosSection, 1);
    rows->addWidget(RWKSection, 1);
    SetPageContent(content);

    // A tab change toggles both buttons, one off and one on, so only the one switched on is
    // handled. Neither is checked here, so no photos are requested before LoadState.
    for (QRadioButton* const button : {PhotosBtn, RWKBtn})
        connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on)
                HeaderBtn_Checked(button);
        });
    for (QListView* const grid : {GridView, RwkGridView}) {
        connect(grid, &QListView::clicked, this, &UserPhotoPage::ListViewBase_OnItemClick);
        // The tile width depends on the viewport, not on the whole grid, so the viewport's resizes
        // are watched. Both grids must exist by now, because the filter reads both.
        grid->viewport()->installEventFilter(this);
    }
}

UserPhotoPage::~UserPhotoPage() = default;

void UserPhotoPage::LoadState(LoadStateEventArgs& e)
{
    photoPipe = GetStateDictionary(e).value(QStringLiteral("PhotoPipe")).toString();
    // Checking a button that is already checked emits no signal, so the handler is then called
    // directly; otherwise setChecked reaches it through toggled.
    if (PhotosBtn->isChecked())
        HeaderBtn_Checked(PhotosBtn);
    else
        PhotosBtn->setChecked(true);
}

void UserPhotoPage::HeaderBtn_Checked(QRadioButton* button)
{
    if (button == PhotosBtn) {
        PhotosSection->show();
        RWKSection->hide();
        // A list with rows is kept when the user switches back and forth; an empty one is replaced
        // by a new request on each visit.
        if (!dataModel || dataModel->rowCount() == 0)
            GetMyPhotos();
        Show(dataModel, GridView, dataAdapter);
    } else if (button == RWKBtn) {
        PhotosSection->hide();
        RWKSection->show();
        if (!rwkDataModel || rwkDataModel->rowCount() == 0)
            GetRwkPhotos();
        Show(rwkDataModel, RwkGridView, rwkAdapter);
    }
    Grid_SizeChanged();
}

void UserPhotoPage::GetMyPhotos()
{
    Replace(dataModel, dataAdapter, GridView, &C::GetUserPhotosUrl, {QStringLiteral("id"), QStringLiteral("me")},
            OwnPageSize);
}

void UserPhotoPage::GetRwkPhotos()
{
    // No "mature" of its own: the photo search adds the signed-in user's own
    // setting, so the tab shows no more than the user chose to see.
    Replace(rwkDataModel, rwkAdapter, RwkGridView, &C::GetSearchPhotosUrl,
            {QStringLiteral("tag"), QStringLiteral("reworkable")}, ReworkablePageSize);
}

// The list and adapter are references to the page's members, so the new objects take the old ones'
// place there. The page is the list's parent and deletes the last one.
void UserPhotoPage::Replace(PhotoList*& list, QPointer<IDataModel>& adapter, QListView* grid,
                            RequestController::GetUrlDelegate url, const QPair<QString, QString>& parameter,
                            int pageSize)
{
    auto request = std::make_shared<PagingRequestController>(std::move(url), BaseRequestController::Type::Get);
    request->Parameters().Set(parameter.first, parameter.second);
    request->SetPageSize(pageSize);
    request->PageSizeKey = QStringLiteral("limit");
    request->OffestKey = QStringLiteral("offset");
    PhotoList* const old = list;
    list = new PhotoList(std::move(request), this);
    adapter = new Network::DataModel::DataModelPageAdapter(*list);
    // The grid must receive the new list before the old one is deleted, so that it is never left
    // on a deleted model. On the first call the old pointer is null and the delete does nothing.
    grid->setModel(list);
    delete old;
}

void UserPhotoPage::Show(PhotoList* list, QListView* grid, QPointer<IDataModel>& adapter)
{
    if (grid->model() != list)
        grid->setModel(list);
    // The adapter is held by a QPointer, which turns null if the adapter is destroyed, so a dead
    // one is not passed on.
    if (adapter)
        SetModel(adapter);
}

void UserPhotoPage::ListViewBase_OnItemClick(const QModelIndex& index)
{
    const auto photo = index.data(ProfileListDelegate::ItemRole).value<std::shared_ptr<Photo>>();
    if (!photo)
        return;
    // Written before the page closes, so the address is waiting when the opener reads the pipe.
    // Without a pipe name nothing is written, but the page still leaves.
    if (!photoPipe.isEmpty())
        IO::Pipe<QUrl>(photoPipe).Write(photo->url());
    Platform::Frame* const frame = get_PageFrame();
    // The popup is tested first because it is a frame too; a null frame fails this cast and the
    // check in the next branch.
    if (auto* const popup = dynamic_cast<PopupFrame*>(frame))
        popup->Close();
    else if (frame && frame->CanGoBack())
        frame->GoBack();
}

bool UserPhotoPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && (watched == GridView->viewport() || watched == RwkGridView->viewport()))
        Grid_SizeChanged();
    // The resize is only observed; passing the event on lets the viewport handle it as usual.
    return BasePage::eventFilter(watched, event);
}

void UserPhotoPage::Grid_SizeChanged()
{
    QListView* const shown = RWKSection->isVisible() ? RwkGridView : GridView;
    itemWidth = ItemSizeFor(shown->viewport()->width());
    // The model has not changed, so the view must be told to lay its items out again with the new
    // width. The scroll bar is always shown, so this layout does not alter the width just
    // measured.
    shown->doItemsLayout();
}

} // namespace Quorbel
