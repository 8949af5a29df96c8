/*
 * Loads the offered interests once, when the popup first shows, lays them out as square tiles and
 * posts the picked names. GetInterests fills the list and starts a picture load per tile that has
 * an address; preselection and taps then both run through InterestsGridView_SelectionChanged,
 * which keeps m_pickOrder, the source of what Button_Click sends. The member coroutines hold a
 * weak pointer to lifetime and test it after waiting, before they touch the popup again. Sizing is
 * separate: each resize computes the tile side and fits the list's width to it.
 */
#include "social/people/InterestsPage.h"

#include "api/answers/FailureText.h"
#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/client/Merovant.h"
#include "api/records/community/InterestArray.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/User.h"
#include "core/async/FireAndForget.h"
#include "core/net/ImageDownloader.h"
#include "core/net/WebException.h"
#include "platform/ui/Frame.h"
#include "social/people/CommunityPageSupport.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Quorbel {

namespace {

// The name sent to the service and matched against SelectedInterests; the caption shown on the
// tile is kept apart, as the item's text.
constexpr int NameRole = Qt::UserRole + 1;
// Holds a null image until LoadPreview stores the picture, so paint has to cope with its absence.
constexpr int PictureRole = Qt::UserRole + 2;
// The address the tile's picture comes from.
constexpr int PreviewRole = Qt::UserRole + 3;
const QColor Accent(255, 53, 145);

// A tile: the interest's picture filling the square, its caption on a dark
// band at the foot, and a frame in the accent colour while it is picked.
class InterestTileDelegate final : public QStyledItemDelegate {
public:
    explicit InterestTileDelegate(QListView* view) : QStyledItemDelegate(view), view(view) {}

    // The grid cell is the item size, so LayoutRoot_SizeChanged resizes all tiles by setting the
    // grid alone.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return view->gridSize(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect tile = option.rect.adjusted(2, 2, -2, -2);
        painter->save();
        painter->setClipRect(tile);
        painter->fillRect(tile, QColor(60, 60, 66));
        const QImage picture = index.data(PictureRole).value<QImage>();
        if (!picture.isNull()) {
            // Scaled until it covers the tile, then cropped evenly from the middle: a 300 by 200
            // picture on a 150 by 150 tile becomes 225 by 150, and the part drawn starts at x =
            // 37.
            const QImage scaled = picture.scaled(tile.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            painter->drawImage(tile.topLeft(), scaled,
                               QRect((scaled.width() - tile.width()) / 2, (scaled.height() - tile.height()) / 2,
                                     tile.width(), tile.height()));
        }
        // QRect::bottom() is the last row inside the tile, so starting 31 above it makes a band of
        // 32 that ends exactly at the foot.
        const QRect band(tile.left(), tile.bottom() - 31, tile.width(), 32);
        painter->fillRect(band, QColor(0, 0, 0, 150));
        painter->setPen(Qt::white);
        painter->drawText(band, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        painter->setClipping(false);
        if (option.state & QStyle::State_Selected) {
            // A pen 4 wide reaches 2 to either side of its line; with the rectangle drawn 2
            // inside, the frame's outer edge meets the tile's.
            painter->setPen(QPen(Accent, 4));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(tile.adjusted(2, 2, -2, -2));
        }
        painter->restore();
    }

private:
    QListView* const view;
};

// The parameters are taken by value because the coroutine outlives the call in AddTile. The list
// is held by a QPointer, which turns null if the popup is destroyed during the download.
QCoro::Task<void> LoadPreview(QPointer<QListWidget> list, QListWidgetItem* item, QString address)
{
    ImageCache::ImageDownloader::Bitmap bitmap;
    try {
        auto loading = ImageCache::ImageDownloader::GetImageAsync(QUrl(address));
        bitmap = co_await loading;
    } catch (...) {
        co_return; // the tile keeps its caption alone
    }
    // The list owns its items: while it lives and still holds this one, the
    // pointer is good; a tile made since at the same address is this one's
    // only if it shows the same picture.
    if (!list || !bitmap || list->row(item) < 0 || item->data(PreviewRole).toString() != address)
        co_return;
    item->setData(PictureRole, bitmap->Picture());
}

} // namespace

// Worked widths: 700 counts as 628, which holds 628 / 314 = 2 columns of (628 - 8) / 2 = 310. At
// 400, 396 / 154 gives 2 columns of 194; at 200 a single column of 192. The step at the limit is
// sharp: exactly 628 still takes the narrow branch and yields four columns of 152.
InterestsPage::TileSize InterestsPage::ForWidth(double width)
{
    TileSize sizes;
    double available = 0;
    if (width > 628) {
        sizes.minItemSize = 310;
        available = 628;
    } else {
        sizes.minItemSize = 150;
        available = width - 4;
    }
    const int columns = static_cast<int>(available / (sizes.minItemSize + 4));
    sizes.ItemSize = columns > 1 ? (available - 4.0 * columns) / columns : available - 4;
    // A popup not laid out yet (or narrower than its margins) gets no tile
    // rather than a negative one.
    sizes.ItemSize = std::max(0.0, sizes.ItemSize);
    return sizes;
}

InterestsPage::InterestsPage(QWidget* parent) : PopupControl(parent)
{
    setObjectName(QStringLiteral("InterestsPage"));
    QWidget* const box = Content();
    box->setObjectName(QStringLiteral("LayoutRoot"));
    box->setAutoFillBackground(true);
    auto* const rows = new QVBoxLayout(box);
    rows->setContentsMargins(16, 16, 16, 16);
    auto* const title = new QLabel(AppResources::find_artists_select_interests(), box);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    rows->addWidget(title);

    InterestsGridView = new QListWidget(box);
    InterestsGridView->setObjectName(QStringLiteral("InterestsGridView"));
    InterestsGridView->setViewMode(QListView::IconMode);
    InterestsGridView->setResizeMode(QListView::Adjust);
    InterestsGridView->setMovement(QListView::Static);
    InterestsGridView->setSelectionMode(QAbstractItemView::MultiSelection);
    InterestsGridView->setWrapping(true);
    InterestsGridView->setSpacing(2);
    InterestsGridView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view does not take ownership of a delegate; this one lives as long as the list because
    // its constructor makes the list its parent.
    InterestsGridView->setItemDelegate(new InterestTileDelegate(InterestsGridView));
    rows->addWidget(InterestsGridView, 1, Qt::AlignHCenter);

    auto* const footer = new QHBoxLayout;
    WarningTBlock = new QLabel(AppResources::find_artists_tap_3_to_continue(), box);
    WarningTBlock->setObjectName(QStringLiteral("WarningTBlock"));
    WarningTBlock->setAlignment(Qt::AlignCenter);
    DoneBtn = new QPushButton(AppResources::gen_done(), box);
    DoneBtn->setObjectName(QStringLiteral("DoneBtn"));
    // Done and the warning share the footer and are shown in turn by
    // InterestsGridView_SelectionChanged; with nothing picked yet the warning has the place.
    DoneBtn->hide();
    footer->addWidget(WarningTBlock, 1);
    footer->addWidget(DoneBtn, 1);
    rows->addLayout(footer);

    connect(InterestsGridView, &QListWidget::itemSelectionChanged, this,
            &InterestsPage::InterestsGridView_SelectionChanged);
    connect(DoneBtn, &QPushButton::clicked, this, [this] { FireAndForget(Button_Click()); });
}

// Destroying the members releases lifetime, which is how a coroutine still waiting for an answer
// learns that the popup is gone.
InterestsPage::~InterestsPage() = default;

QStringList InterestsPage::SelectedNames() const
{
    QStringList names;
    for (const QListWidgetItem* const item : m_pickOrder)
        names << item->data(NameRole).toString();
    return names;
}

void InterestsPage::showEvent(QShowEvent* event)
{
    PopupControl::showEvent(event);
    // A widget gets a show event each time it is shown again. Loading again would rebuild the
    // tiles and drop the picks, so the flag is never reset, not even after a failed load.
    if (!m_loadStarted) {
        m_loadStarted = true;
        FireAndForget(InterestsPage_Loaded());
    }
}

void InterestsPage::resizeEvent(QResizeEvent* event)
{
    PopupControl::resizeEvent(event);
    LayoutRoot_SizeChanged(Content()->width());
}

// Fits the grid and then the list to the popup. At 700 the side is 310 and the cell 314, so the
// list wants 628 plus its frame, the scroll bar and 2 spare, but gets at most 700 - 32 = 668
// inside the margins. A side of 0 counts as one column, and the width set is never negative.
void InterestsPage::LayoutRoot_SizeChanged(double width)
{
    m_sizes = ForWidth(width);
    const int side = static_cast<int>(m_sizes.ItemSize);
    InterestsGridView->setGridSize(QSize(side + 4, side + 4));
    // The tiles' columns and the scroll bar beside them, in the middle of a
    // wider popup.
    const double available = width > 628 ? 628 : width - 4;
    const int columns = side > 0 ? std::max(1, static_cast<int>(available / (side + 4))) : 1;
    const int extent = InterestsGridView->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int margins = Content()->layout()->contentsMargins().left() + Content()->layout()->contentsMargins().right();
    const int wanted = columns * (side + 4) + 2 * InterestsGridView->frameWidth() + extent + 2;
    InterestsGridView->setFixedWidth(std::max(0, std::min(wanted, static_cast<int>(width) - margins)));
}

// GetInterests reports its own failures and returns normally, so InterestsLoaded is emitted after
// a failed load too, with no new tiles to preselect.
QCoro::Task<void> InterestsPage::InterestsPage_Loaded()
{
    const std::weak_ptr<const int> alive = lifetime;
    auto loading = GetInterests();
    co_await loading;
    if (alive.expired())
        co_return;
    // Each setSelected that changes a tile raises itemSelectionChanged at once, so m_pickOrder
    // grows tile by tile in the order of these loops.
    if (SelectedInterests) {
        // Every offered interest of each stored name, in the stored order; a
        // name no longer offered picks nothing.
        for (const QString& name : *SelectedInterests)
            for (int row = 0; row < InterestsGridView->count(); ++row)
                if (QListWidgetItem* const item = InterestsGridView->item(row);
                    item->data(NameRole).toString() == name)
                    item->setSelected(true);
    }
    emit InterestsLoaded();
}

QListWidgetItem* InterestsPage::AddTile(const InterestItem& interest)
{
    // Constructing the item with the list as parent appends it and hands over its ownership.
    auto* const item = new QListWidgetItem(interest.Caption(), InterestsGridView);
    item->setData(NameRole, interest.name);
    // Must be set before LoadPreview is called: a QCoro task runs at once up to its first wait,
    // and LoadPreview compares this value with its address.
    item->setData(PreviewRole, interest.preview);
    if (!interest.preview.isEmpty()) {
        auto loading = LoadPreview(InterestsGridView, item, interest.preview);
        FireAndForget(std::move(loading));
    }
    return item;
}

QCoro::Task<void> InterestsPage::GetInterests()
{
    const std::weak_ptr<const int> alive = lifetime;
    try {
        RequestController request(&QuorbelRequestUrlConstructor::GetInterests, RequestController::Type::Get);
        auto sending = request.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        if (alive.expired())
            co_return;
        // A refusal carries a body too, but no interests: it is said, not
        // shown as an empty list.
        if (!answer.IsSuccessStatusCode())
            throw Net::WebException(Net::WebExceptionStatus::ProtocolError,
                                    QStringLiteral("The service answered %1").arg(answer.StatusCode), answer.StatusCode);
        // A successful answer without a body leaves the list as it was and shows no message.
        if (answer.Body.isEmpty())
            co_return;
        // Parsing comes before any member changes, so a malformed answer throws into the handler
        // below with the present tiles and picks intact.
        const InterestArray offered = nlohmann::json::parse(answer.Body.toStdString()).get<InterestArray>();
        m_interests = offered.interests;
        // Clearing the list deletes the items that m_pickOrder points to, so the two must be
        // emptied together.
        InterestsGridView->clear();
        m_pickOrder.clear();
        for (const InterestItem& interest : m_interests)
            AddTile(interest);
    } catch (const std::exception&) {
        if (!alive.expired())
            ShowMessage::ShowPopup(FailureText::Of(std::current_exception()));
    }
}

void InterestsPage::InterestsGridView_SelectionChanged()
{
    // Picks are kept in the order made: the service is told them so.
    const QList<QListWidgetItem*> selected = InterestsGridView->selectedItems();
    // Dropping the unselected tiles first and appending the new ones last keeps the order of the
    // rest: with A, B, C picked, releasing A and picking it again gives B, C, A.
    m_pickOrder.removeIf([&](QListWidgetItem* item) { return !selected.contains(item); });
    for (QListWidgetItem* const item : selected)
        if (!m_pickOrder.contains(item))
            m_pickOrder.append(item);
    const bool enough = m_pickOrder.size() >= Enough;
    DoneBtn->setVisible(enough);
    WarningTBlock->setVisible(!enough);
}

// Posts the picks as one form value holding a JSON array in text form, such as ["a","b","c"]. The
// names are collected before the wait, so later taps do not alter what is sent. The outcome is
// kept in locals, which lets the answer be read before the check that the popup still exists.
QCoro::Task<void> InterestsPage::Button_Click()
{
    if (m_sending)
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    nlohmann::json names = nlohmann::json::array();
    for (const QString& name : SelectedNames())
        names.push_back(name.toStdString());
    // One update at a time: a second press would send the same list again.
    m_sending = true;
    DoneBtn->setEnabled(false);
    bool accepted = false;
    QString refusal;
    try {
        RequestController request(&QuorbelRequestUrlConstructor::GetAddInterestUrl, RequestController::Type::Post);
        request.PostParam = RequestParameters{{QStringLiteral("interests"), QString::fromStdString(names.dump())}};
        auto sending = request.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<Responce> handler(answer);
        accepted = !handler.Error();
        if (!accepted)
            refusal = FailureText::Of(handler);
    } catch (const std::exception&) {
        accepted = false;
        refusal = FailureText::Of(std::current_exception());
    }
    if (alive.expired())
        co_return;
    // Both are restored before the outcome is shown, so that after a refusal the same picks can be
    // sent again.
    m_sending = false;
    DoneBtn->setEnabled(true);
    if (accepted)
        Close();
    else
        ShowMessage::ShowErrorMessage(refusal);
    // The stored interests come with the user record, whatever the answer.
    if (const std::shared_ptr<Merovant> client = CommunityPageSupport::Client()) {
        // Nothing of the popup is used from here on, so the refresh can go on even if the popup is
        // destroyed meanwhile; the local shared pointer keeps the client alive for it.
        auto refreshing = client->RefreshUser();
        co_await refreshing;
    }
}

// After an accepted update this runs before the user record is refreshed, so the stored count may
// still be the old one. Counting the picks as well keeps the frame where it is as long as three
// are picked. Frame may be null, in which case the popup just closes.
void InterestsPage::Close(OnCloseEventArgs args)
{
    const std::shared_ptr<User> user = CommunityPageSupport::SignedInUser();
    const bool storedEnough = user && user->interests && user->interests->size() >= Enough;
    if (!storedEnough && m_pickOrder.size() < Enough && Frame && Frame->CanGoBack())
        Frame->GoBack();
    PopupControl::Close(std::move(args));
}

} // namespace Quorbel
