/*
 * Lets the user pick a canvas size and a background, then sends the background file into the pipe
 * and the size into DrawConstants::CanvasSize. LoadState takes the pipe's name and fills both
 * lists once, the backgrounds after an awaited read. Rows of SizeList match m_canvasItems and rows
 * of GridView match m_backgroundFiles, and the handlers rely on that when they turn a row into an
 * item. The event filter supplies what the lists do not: resizing, closing on an outside tap, and
 * turning a size tile on a second tap. Coroutines check m_alive after each wait before they touch
 * the page.
 */
#include "import/draw/DrawOnImagePage.h"

#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "api/lists/DataModelCollection.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "resources/Category.h"
#include "resources/Detail.h"
#include "resources/DrawConstants.h"
#include "resources/EditionsDetailsManager.h"
#include "controls/popups/ChoosePicNew.h"
#include "core/async/FireAndForget.h"
#include "core/net/ImageDownloader.h"
#include "core/net/PackageAddress.h"
#include "core/net/WebException.h"
#include "core/pipes/Pipe.h"
#include "import/draw/CanvasSizeTile.h"
#include "import/draw/CustomSizePopup.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/pages/NavigationHelper.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"
#include "texts/NumberedName.h"
#include "shell/widgets/ThemeIcon.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcDrawOnImagePageCaught, "quorbel.import.draw")
} // namespace

namespace Quorbel::Import {

using Resources::DrawConstants;

namespace {

constexpr int BackgroundTile = 90;
// Above this on either side a canvas takes the large background picture.
constexpr int SmallBackgroundSide = 1024;

// A packaged background is its own file; any other is downloaded into the
// image cache. No file is a failure.
// A background the server did not send: the user is told of the network.
struct BackgroundNotDownloaded : std::runtime_error {
    BackgroundNotDownloaded() : std::runtime_error("the background was not downloaded") {}
};

// Both parameters are taken by value, so they live in the coroutine's frame while the download is
// awaited and do not depend on the caller's variables. A missing result and one with an empty path
// are treated alike and throw, so a caller never receives an empty file, which btnNext_Click uses
// to mean the blank canvas.
QCoro::Task<IO::WFile> FetchBackground(QString address, CancellationToken token)
{
    if (Net::PackageAddress::IsPackageAddress(address))
        co_return IO::WFile(Net::PackageAddress::ResolveFile(address));
    auto prefetching = ImageCache::ImageDownloader::PrefetchImageAsync(address, token);
    const std::optional<IO::WFile> file = co_await prefetching;
    if (!file || file->FilePath().isEmpty())
        throw BackgroundNotDownloaded();
    co_return *file;
}

// An address outside the package is read as a local path; nothing is downloaded here. A picture
// that cannot be loaded, or an address that throws, gives an empty icon, so one bad entry does not
// stop ShowBackgrounds from building the other tiles.
QIcon BackgroundIcon(const QString& address)
{
    try {
        const QString path =
            Net::PackageAddress::IsPackageAddress(address) ? Net::PackageAddress::ResolveFile(address) : address;
        const QPixmap picture(path);
        if (!picture.isNull())
            return QIcon(picture.scaled(BackgroundTile, BackgroundTile, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } catch (const std::exception& error) {
        qCInfo(lcDrawOnImagePageCaught) << "BackgroundIcon carried on after"
                                        << Quorbel::Diagnostics::ExceptionText(error);
    }
    return {};
}

// The two tiles that are not backgrounds carry their captions inside their
// pictures (the tiles are too small for a picture and a caption under it):
// a framed landscape with its sun above "Draw on a photo", and an empty
// white sheet with "Blank canvas" on it. The pictures hold no words: the
// tile's delegate writes its text, from the table, when it paints.
// The name of a packaged background in the user's language, by the name
// its list gives it; one the program has no words for is numbered.
QString BackgroundName(const QString& listed, int number)
{
    // The table holds functions and not texts: it is built once, while each call asks AppResources
    // again for the words.
    static const std::pair<QLatin1StringView, QString (*)()> known[] = {
        {QLatin1StringView("White paper"), &AppResources::draw_bg_white_paper},
        {QLatin1StringView("Grid"), &AppResources::draw_bg_grid},
        {QLatin1StringView("Lined"), &AppResources::draw_bg_lined},
        {QLatin1StringView("Dotted"), &AppResources::draw_bg_dotted},
        {QLatin1StringView("Chalkboard"), &AppResources::draw_bg_chalkboard},
        {QLatin1StringView("Kraft"), &AppResources::draw_bg_kraft},
    };
    for (const auto& [name, text] : known)
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return text();
    // The number is the tile's place among all pictures, named ones included: an unknown name
    // after two known ones is numbered 3, not 1.
    return NumberedName(AppResources::draw_on_bg_text(), number);
}

QIcon DrawOnPhotoIcon()
{
    QPixmap picture(BackgroundTile, BackgroundTile);
    picture.fill(QColor("#2A2D36"));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The frame covers 20 to 70 across and 8 to 48 down in the 90-pixel square. The delegate
    // starts its caption at 52, so moving the frame's bottom edge means moving that offset too.
    const QRectF frame(20, 8, BackgroundTile - 40, 40);
    painter.setPen(QPen(QColor("#E8E8E8"), 2));
    painter.setBrush(QColor("#3A3F4B"));
    painter.drawRoundedRect(frame, 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#F2C94C"));
    painter.drawEllipse(QPointF(frame.right() - 11, frame.top() + 10), 5, 5);
    QPainterPath hills;
    hills.moveTo(frame.left() + 2, frame.bottom() - 2);
    hills.lineTo(frame.left() + 16, frame.top() + 14);
    hills.lineTo(frame.left() + 27, frame.bottom() - 12);
    hills.lineTo(frame.left() + 34, frame.top() + 21);
    hills.lineTo(frame.right() - 2, frame.bottom() - 2);
    hills.closeSubpath();
    painter.setBrush(QColor("#6FCF97"));
    painter.drawPath(hills);
    return QIcon(picture);
}

QIcon BlankIcon()
{
    QPixmap picture(BackgroundTile, BackgroundTile);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QColor("#B0B0B0"));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height; without the
    // -1 the right and bottom edges would fall outside the picture.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return QIcon(picture);
}

// Where a captioned tile writes its text, in the picture's square: under
// the framed landscape, or across the middle of the sheet.
enum class Caption { None, UnderPicture, Middle };
// Picture tiles never set this role, and its missing value reads as 0. Caption::None must
// therefore stay the first enumerator, or their names would be painted over them.
constexpr int CaptionRole = Qt::UserRole + 1;

// Paints a background tile as the list would, then its caption over the
// picture, wrapped, in the colour that reads on it.
class BackgroundTileDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class calls the overridden initStyleOption, which removes the text, so this
        // draws the background, selection and icon. The caption is then read from the index
        // itself, since the option no longer carries it.
        QStyledItemDelegate::paint(painter, option, index);
        const auto caption = static_cast<Caption>(index.data(CaptionRole).toInt());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (caption == Caption::None || text.isEmpty())
            return;
        // The option handed in does not yet describe the item's icon. The copy is filled from the
        // index so that the style can work out where the picture was placed.
        QStyleOptionViewItem tile = option;
        initStyleOption(&tile, index);
        const QWidget* const view = option.widget;
        const QStyle* const style = view ? view->style() : QApplication::style();
        const QRect square = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &tile, view);
        // The same painter goes on to the next tiles, so its font and pen are put back at the end.
        painter->save();
        painter->setFont(option.font);
        if (caption == Caption::UnderPicture) {
            painter->setPen(QColor("#E8E8E8"));
            // In a 90-pixel square this leaves 86 by 38 pixels, from 52 down to the bottom edge,
            // below the framed landscape.
            painter->drawText(square.adjusted(2, 52, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
        } else {
            painter->setPen(QColor("#606060"));
            painter->drawText(square.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
        }
        painter->restore();
    }

protected:
    // The list draws the picture alone; the caption goes over it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Both the text and the flag go: the flag tells the style that there is a text to lay out,
        // which would take room from the picture.
        option->text.clear();
        option->features &= ~QStyleOptionViewItem::HasDisplay;
    }
};

} // namespace

DrawOnImagePage::DrawOnImagePage(QWidget* parent)
    : BasePage(parent), LayoutRoot(new QWidget(this)), mainPanel(new QWidget(LayoutRoot)),
      SizeList(new QListWidget(mainPanel)), GridView(new QListWidget(mainPanel)),
      CloseButton(new QPushButton(AppResources::gen_close(), mainPanel)), btnNext(new QPushButton(AppResources::btn_next(), mainPanel)),
      LoadControl(new LoadingControl(this))
{
    setObjectName(QStringLiteral("DrawOnImagePage"));
    SetPageHeaderVisibility(false);
    LayoutRoot->setObjectName(QStringLiteral("LayoutRoot"));
    mainPanel->setObjectName(QStringLiteral("mainPanel"));
    mainPanel->setAutoFillBackground(true);
    SizeList->setObjectName(QStringLiteral("SizeList"));
    GridView->setObjectName(QStringLiteral("GridView"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    btnNext->setObjectName(QStringLiteral("btnNext"));
    ThemeIcon::Dress(*CloseButton, QStringLiteral("window-close"));
    ThemeIcon::Dress(*btnNext, QStringLiteral("dialog-ok-apply"));

    auto* centre = new QVBoxLayout(LayoutRoot);
    centre->addWidget(mainPanel, 0, Qt::AlignCenter);
    auto* panel = new QVBoxLayout(mainPanel);
    auto* bar = new QHBoxLayout;
    bar->addWidget(CloseButton);
    bar->addWidget(new QLabel(AppResources::gen_canvas_size(), mainPanel), 1, Qt::AlignCenter);
    bar->addWidget(btnNext);
    panel->addLayout(bar);

    // Each list is named after the heading over it, for a reader.
    SizeList->setAccessibleName(AppResources::gen_canvas_size());
    SizeList->setFlow(QListView::LeftToRight);
    SizeList->setWrapping(false);
    SizeList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SizeList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SizeList->setFixedHeight(210);
    SizeList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The tiles' text colours mark the selection, on a light strip.
    SizeList->setStyleSheet(QStringLiteral("QListWidget#SizeList { background: #FFFFFF; }"
                                           "QListWidget#SizeList::item:selected { background: transparent; }"));
    panel->addWidget(SizeList);
    panel->addWidget(new QLabel(AppResources::button_background(), mainPanel));
    GridView->setAccessibleName(AppResources::button_background());
    GridView->setViewMode(QListView::IconMode);
    GridView->setResizeMode(QListView::Adjust);
    GridView->setMovement(QListView::Static);
    GridView->setIconSize({BackgroundTile, BackgroundTile});
    GridView->setItemDelegate(new BackgroundTileDelegate(GridView));
    GridView->setSelectionMode(QAbstractItemView::SingleSelection);
    panel->addWidget(GridView, 1);
    SetPageContent(LayoutRoot);

    // Resizes and taps reach eventFilter through these three. The list's viewport is watched and
    // not the list, because an item view gets its mouse events there.
    LayoutRoot->installEventFilter(this);
    mainPanel->installEventFilter(this);
    SizeList->viewport()->installEventFilter(this);
    connect(CloseButton, &QPushButton::clicked, this, [this] { GetNavigationHelper()->GoBack(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { FireAndForget(btnNext_Click()); });
    connect(SizeList, &QListWidget::itemSelectionChanged, this, &DrawOnImagePage::SizeList_SelectionChanged);
    // Row 0 is the tile for drawing on a photo, since InitiliseBackgrounds puts it first. It acts
    // at once on a click, while the other tiles are just selected and wait for Next.
    connect(GridView, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (GridView->row(item) == 0)
            DrowOnPhoto_Tapped();
    });
    SetBusy(false);
}

DrawOnImagePage::~DrawOnImagePage() = default;

// May run more than once: a state without a pipe name keeps the earlier one, and m_loadStarted
// lets the lists be filled a single time, so a later call does not reset the user's choices.
void DrawOnImagePage::LoadState(LoadStateEventArgs& e)
{
    const QString pipe = GetStateDictionary(e).value(QStringLiteral("DesinationPipe")).toString();
    if (!pipe.isEmpty())
        DesinationPipe = pipe;
    if (!m_loadStarted) {
        m_loadStarted = true;
        DrawOnImagePage_Loaded();
    }
}

void DrawOnImagePage::DrawOnImagePage_Loaded()
{
    SetModel(new Network::DataModel::DataModelPageAdapter(*new Network::DataModel::DataModelCollection(this)));
    InitiliseCanvasItems();
    FireAndForget(InitiliseBackgrounds());
}

void DrawOnImagePage::InitiliseCanvasItems()
{
    // The order here is the order of the rows, which the size handlers use as an index into this
    // vector. Numbers in the two texts must stand around one colon, because ChangeRotationOfText
    // swaps them there.
    m_canvasItems = {std::make_shared<CanvasSizeItem>(768, 1024, QStringLiteral("Custom"), false, true),
                     std::make_shared<CanvasSizeItem>(640, 480, QStringLiteral("4 : 3"), false),
                     std::make_shared<CanvasSizeItem>(800, 600, QStringLiteral("4 : 3"), false),
                     std::make_shared<CanvasSizeItem>(1024, 768, QStringLiteral("4 : 3"), false),
                     std::make_shared<CanvasSizeItem>(1024, 1024, QStringLiteral("1 : 1"), false),
                     std::make_shared<CanvasSizeItem>(1600, 1200, QStringLiteral("4 : 3"), false),
                     std::make_shared<CanvasSizeItem>(1920, 1080, QStringLiteral("16 : 9"), false)};
    SizeList->clear();
    for (const std::shared_ptr<CanvasSizeItem>& item : m_canvasItems) {
        auto* row = new QListWidgetItem(SizeList);
        auto* tile = new CanvasSizeTile(*item);
        // The list does not measure the widget placed in a row, so the row takes its size from the
        // tile. The tile is made without a parent; setItemWidget hands it to the list.
        row->setSizeHint(tile->sizeHint());
        row->setData(Qt::AccessibleTextRole, item->SpokenName());
        SizeList->setItemWidget(row, tile);
    }
    // The first tile, "Custom", until the user picks another.
    if (!m_selectedCanvas)
        SizeList->setCurrentRow(0);
}

QCoro::Task<void> DrawOnImagePage::InitiliseBackgrounds()
{
    // The page can be closed while the backgrounds are read. The weak pointer sits in the
    // coroutine's frame and can be asked even when this is gone, so it is tested before any member
    // is used.
    const std::weak_ptr<const int> alive = m_alive;
    // These two must stay first and in this order: a click on row 0 opens the photo chooser, and
    // row 1 is the default selection.
    std::vector<BackgroundItem> items{BackgroundItem::DrawOnPhoto(), BackgroundItem::Blank()};
    auto reading = Resources::EditionsDetailsManager::Instance().GetDrawBackgrounds();
    const std::optional<Resources::Categories> categories = co_await reading;
    if (alive.expired())
        co_return;
    // When the read gives no categories, the loop has nothing to add and the page still offers its
    // two fixed tiles.
    for (const std::shared_ptr<Resources::Category>& category : categories.value_or(Resources::Categories{})) {
        for (const std::shared_ptr<Resources::Detail>& detail : category->items) {
            // The second address is the tile's icon. The third is the 1024 picture for small
            // canvases, or the full one where the list has no 1024 picture, and the fourth is the
            // full one for large canvases.
            items.push_back(BackgroundItem::Picture(
                detail->name, detail->icon_url.toString(),
                detail->resource_url_1024.isEmpty() ? detail->resource_url : detail->resource_url_1024,
                detail->resource_url));
        }
    }
    SetBackgroundFiles(std::move(items));
    m_backgroundsLoaded = true;
}

void DrawOnImagePage::SetBackgroundFiles(std::vector<BackgroundItem> items)
{
    m_backgroundFiles = std::move(items);
    ShowBackgrounds();
    // The blank canvas is the default.
    if (GridView->count() > 1)
        GridView->setCurrentRow(1);
}

// Rebuilds the tiles from m_backgroundFiles and fits the grid to the panel's present width.
// Clearing the list drops its selection along with the rows, so both callers select row 1
// afterwards. The signals are blocked meanwhile, so listeners do not hear of the half-built list.
void DrawOnImagePage::ShowBackgrounds()
{
    const QSignalBlocker quiet(GridView);
    GridView->clear();
    int side = static_cast<int>(ItemSize());
    // The list keeps room for its scroll bar when it wraps: the tiles of a
    // row must fit beside it, or the last one wraps and leaves a gap.
    const QMargins margins = mainPanel->layout()->contentsMargins();
    const int width = mainPanel->width() - margins.left() - margins.right() - 2 * GridView->frameWidth() -
                      GridView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, GridView);
    // A panel 480 wide asks for tiles of 114, which makes 4 columns. If margins, frame and scroll
    // bar leave 440, the 456 needed do not fit and the side shrinks to 440 / 4 = 110. The side
    // never goes below 1, so the divisions stay valid.
    const int columns = std::max(1, static_cast<int>(std::floor(mainPanel->width() / static_cast<double>(side))));
    if (columns * side > width)
        side = std::max(1, width / columns);
    GridView->setGridSize({side, side});
    int pictures = 0;
    for (const BackgroundItem& background : m_backgroundFiles) {
        auto* tile = new QListWidgetItem(GridView);
        // Six pixels less than the grid cell in each direction, which leaves a gap between
        // neighbouring tiles.
        tile->setSizeHint({side - 6, side - 6});
        if (background.IsDrowOnPhoto || background.IsBlankBackground) {
            const QString caption = background.IsDrowOnPhoto ? AppResources::gen_draw_on_photo() : AppResources::gen_blank_canvas();
            tile->setIcon(background.IsDrowOnPhoto ? DrawOnPhotoIcon() : BlankIcon());
            tile->setText(caption);
            tile->setData(CaptionRole, int(background.IsDrowOnPhoto ? Caption::UnderPicture : Caption::Middle));
            tile->setToolTip(caption);
            tile->setData(Qt::AccessibleTextRole, caption);
        } else {
            tile->setIcon(BackgroundIcon(background.FilePath));
            // The picture alone shows: a screen reader says what it is.
            tile->setData(Qt::AccessibleTextRole, BackgroundName(background.Name, ++pictures));
        }
    }
    // As tall as its rows, up to the room the panel has left, so no empty
    // strip stays under the last row.
    const int rows = (GridView->count() + columns - 1) / columns;
    const int frame = 2 * GridView->frameWidth();
    // The height of the bar, the headings and the size list, found by taking the grid's own hint
    // out of the layout's.
    const int above = mainPanel->layout()->sizeHint().height() - GridView->sizeHint().height();
    // With a page 800 high, 360 above and a frame of 2, the room is 720 - 360 - 2 = 358. Four rows
    // of 110 need 440, so the grid becomes 358 + 2 = 360 high and scrolls; three rows need 330 and
    // get 332. At least one row's height is granted however low the page is.
    const int room = std::max(side, std::min(720, LayoutRoot->height()) - above - frame);
    GridView->setFixedHeight(std::min(std::max(1, rows) * side, room) + frame);
}

std::optional<BackgroundItem> DrawOnImagePage::SelectedBackground() const
{
    // A list can have a current row that is not selected, so both are checked. The result is a
    // copy, which lets btnNext_Click keep using it across its wait even if m_backgroundFiles is
    // replaced.
    const int row = GridView->currentRow();
    if (row < 0 || row >= static_cast<int>(m_backgroundFiles.size()) || GridView->selectedItems().isEmpty())
        return std::nullopt;
    return m_backgroundFiles.at(static_cast<std::size_t>(row));
}

// Wider panels get more tiles in a row, from 3 to 7, and the amount subtracted is room for the
// gaps. A width of 400 gives 380 / 3 = 126.7 and 480 gives 456 / 4 = 114. LayoutRoot_SizeChanged
// holds the panel to 480 at most, and 280 stands in while it has no width.
double DrawOnImagePage::ItemSize() const
{
    const double w = mainPanel->width();
    if (w <= 0)
        return 280;
    if (w < 480)
        return (w - 20) / 3;
    if (w < 640)
        return (w - 24) / 4;
    if (w < 820)
        return (w - 28) / 5;
    if (w < 1060)
        return (w - 32) / 6;
    return (w - 36) / 7;
}

// Null when the row holds no tile; each caller checks for that.
CanvasSizeTile* DrawOnImagePage::Tile(int index) const
{
    return qobject_cast<CanvasSizeTile*>(SizeList->itemWidget(SizeList->item(index)));
}

// Also runs for the row set by InitiliseCanvasItems, which is how the first tile becomes
// m_selectedCanvas. When nothing is selected, every tile returns to its own colours and
// m_selectedCanvas becomes null, and Next then does nothing.
void DrawOnImagePage::SizeList_SelectionChanged()
{
    const int row = SizeList->currentRow();
    std::shared_ptr<CanvasSizeItem> chosen;
    if (row >= 0 && row < static_cast<int>(m_canvasItems.size()) && !SizeList->selectedItems().isEmpty())
        chosen = m_canvasItems.at(static_cast<std::size_t>(row));
    for (int index = 0; index < SizeList->count(); ++index) {
        if (CanvasSizeTile* tile = Tile(index))
            tile->SetSelected(index == row && chosen);
    }
    m_selectedCanvas = chosen;
}

// Called from eventFilter with the row under the finger, which is -1 for a tap beside the tiles.
// The custom tile opens its popup on the first tap; a preset must have been selected before the
// tap to be turned.
void DrawOnImagePage::SizeList_ItemClick(int row)
{
    if (row < 0 || row >= static_cast<int>(m_canvasItems.size()))
        return;
    const std::shared_ptr<CanvasSizeItem>& item = m_canvasItems.at(static_cast<std::size_t>(row));
    if (item->IsCustom) {
        OpenCustomSize(row);
        return;
    }
    // A tap on a tile that was not selected only selects it.
    if (item != m_selectedAtPress || isAnimationRunning)
        return;
    CanvasSizeTile* tile = Tile(row);
    if (!tile)
        return;
    // Further taps are ignored for the 100 ms of the turn. A tap in the middle would otherwise
    // take a half-way angle as its start and leave the box askew.
    isAnimationRunning = true;
    // Width and Height stay as they are, and the flag makes CanvasPixels swap them. For 640 by 480
    // the texts become "480 : 640" and "3 : 4" and the canvas is 480 by 640; the next tap undoes
    // all of it.
    item->IsLandscape = !item->IsLandscape;
    auto* turn = new QPropertyAnimation(tile->Preview, "Angle", tile->Preview);
    turn->setDuration(100);
    turn->setStartValue(tile->Preview->Angle());
    // The angle keeps growing, 0 to 90 and then 90 to 180, so the box always turns the same way.
    // Its width and height are left alone, because the painter's rotation does the turning.
    turn->setEndValue(tile->Preview->Angle() + 90);
    connect(turn, &QPropertyAnimation::finished, this, [this] { isAnimationRunning = false; });
    turn->start(QAbstractAnimation::DeleteWhenStopped);
    item->SizesText = ChangeRotationOfText(item->SizesText);
    item->RatioText = ChangeRotationOfText(item->RatioText);
    tile->ShowTexts(*item);
    SizeList->item(row)->setData(Qt::AccessibleTextRole, item->SpokenName());
}

void DrawOnImagePage::OpenCustomSize(int row)
{
    const std::shared_ptr<CanvasSizeItem> item = m_canvasItems.at(static_cast<std::size_t>(row));
    auto* popup = new Controls::PhotoChooserNew::CustomSizePopup(static_cast<int>(item->Width),
                                                                 static_cast<int>(item->Height));
    // The item is captured as a shared pointer and stays valid while the popup is open; the row is
    // looked up anew when the size arrives. If this tile is the selected one, m_selectedCanvas
    // points to the same item, so Next uses the new size without a new selection.
    connect(popup, &Controls::PhotoChooserNew::CustomSizePopup::GetSize, this,
            [this, item, row](QObject*, Quorbel::CanvasSize size) {
                item->SetCustomSize(size.With, size.Height);
                if (CanvasSizeTile* tile = Tile(row)) {
                    tile->Preview->SetBoxSize({item->RatioWidth, item->RatioHeight});
                    tile->ShowTexts(*item);
                }
                if (QListWidgetItem* const named = SizeList->item(row))
                    named->setData(Qt::AccessibleTextRole, item->SpokenName());
            });
    popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
}

// Swaps the parts around the first colon, so "4 : 3" becomes "3 : 4" and a second call restores
// it. A text without a colon comes back unchanged.
QString DrawOnImagePage::ChangeRotationOfText(const QString& text)
{
    const int colon = text.indexOf(u':');
    if (colon < 0)
        return text;
    return text.mid(colon + 1).trimmed() + QStringLiteral(" : ") + text.left(colon).trimmed();
}

// Writes neither a file nor a canvas size itself, unlike Next; without a pipe the tap has no
// effect.
void DrawOnImagePage::DrowOnPhoto_Tapped()
{
    if (!DesinationPipe)
        return;
    // The photo comes back through the same pipe; the canvas takes its size.
    ChoosePicNew::ChooseSingleImage(IO::Pipe<IO::WFile>(*DesinationPipe), false);
    GetNavigationHelper()->GoBack();
}

// Fetches the chosen background, publishes the canvas size, writes the file into the pipe and
// closes the page. It needs a size, a background and a pipe, and returns quietly when one is
// missing.
QCoro::Task<void> DrawOnImagePage::btnNext_Click()
{
    const std::optional<BackgroundItem> background = SelectedBackground();
    if (!m_selectedCanvas || !background || !DesinationPipe)
        co_return;
    const std::weak_ptr<const int> alive = m_alive;
    SetBusy(true);
    // Taken before the wait, because the size list stays usable while the background is fetched.
    // The size chosen when Next was pressed decides both the picture and the canvas.
    const QSize size = m_selectedCanvas->CanvasPixels();
    try {
        // An empty file is the blank canvas.
        IO::WFile result;
        if (!background->IsBlankBackground) {
            // Measured on the final pixels: 1024 by 768 takes the small picture and 1600 by 1200
            // the large one, turned or not.
            const bool large = size.width() > SmallBackgroundSide || size.height() > SmallBackgroundSide;
            auto fetching = FetchBackground(large ? background->FileUrlLarge : background->FileUrl, cts.Token());
            result = co_await fetching;
            if (alive.expired())
                co_return;
        }
        // Only now: a failed Next must not size the drawing opened next.
        DrawConstants::CanvasSize = QSizeF(size);
        // Written after CanvasSize is set, so whoever reads the pipe finds the size that belongs
        // to this file.
        IO::Pipe<IO::WFile>(*DesinationPipe).Write(std::move(result));
    } catch (const std::exception& error) {
        // The fetch can also fail after the page has closed. There is then nobody to tell and no
        // button to enable.
        if (alive.expired())
            co_return;
        const bool network = dynamic_cast<const Net::WebException*>(&error) != nullptr ||
                             dynamic_cast<const BackgroundNotDownloaded*>(&error) != nullptr;
        ShowMessage::ShowErrorMessage(network ? AppResources::error_message_network()
                                              : AppResources::error_message_something_wrong());
        // The page stays open with its selections, so Next can be pressed again.
        SetBusy(false);
        co_return;
    }
    // The page is left still busy, so Next cannot be pressed a second time on the way out.
    GetNavigationHelper()->GoBack();
}

// Next and the backgrounds are locked while a fetch runs. Close and the size list are not, so the
// user can still leave.
void DrawOnImagePage::SetBusy(bool busy)
{
    LoadControl->SetIsVisible(busy);
    btnNext->setEnabled(!busy);
    GridView->setEnabled(!busy);
}

void DrawOnImagePage::LayoutRoot_SizeChanged()
{
    const QSize bounds = LayoutRoot->size();
    // At most 480 × 720; as tall as what it holds (ShowBackgrounds sizes the grid).
    mainPanel->setFixedWidth(std::min(480, bounds.width()));
    mainPanel->setMaximumHeight(std::min(720, bounds.height()));
    // Comes after the width is fixed, because the tile size and the columns are measured from the
    // panel.
    ShowBackgrounds();
    if (GridView->count() > 1 && GridView->selectedItems().isEmpty())
        GridView->setCurrentRow(1);
}

// Watches the page's surface, the panel and the size list. Events it does not consume go on to
// BasePage, so the size list still handles the presses and releases seen here.
bool DrawOnImagePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LayoutRoot && event->type() == QEvent::Resize) {
        LayoutRoot_SizeChanged();
    } else if (watched == LayoutRoot && event->type() == QEvent::MouseButtonRelease) {
        // A tap outside the panel leaves the page; one inside it stays there.
        GetNavigationHelper()->GoBack();
        return true;
    } else if (watched == mainPanel && event->type() == QEvent::MouseButtonRelease) {
        // A release that no child takes travels up to the parent widget. Consuming it here keeps
        // it from reaching LayoutRoot, where it would close the page.
        return true;
    } else if (watched == SizeList->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Before the list selects the tile: a tap turns only the tile that
        // was selected when the finger came down.
        m_selectedAtPress = m_selectedCanvas;
    } else if (watched == SizeList->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* e = static_cast<QMouseEvent*>(event);
        const int row = SizeList->row(SizeList->itemAt(e->position().toPoint()));
        // Runs after the list has finished with this release. If 640 by 480 was selected and 800
        // by 600 is tapped, the press stored the former, so the tap selects the latter without
        // turning it; the next tap finds them equal and turns it.
        QTimer::singleShot(0, this, [this, row] { SizeList_ItemClick(row); });
    }
    return BasePage::eventFilter(watched, event);
}

} // namespace Quorbel::Import
