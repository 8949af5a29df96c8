/*
 * Paints a list whose rows hold a photo, a user, a tag or a card of items, and turns clicks on
 * them into signals. A row's record comes out of the model under one role, and the shared pointer
 * type it converts to decides how it is treated. StripOf reduces a card or tag to a zone with its
 * photos, labels and picture addresses, and ItemSize, LogicalZone, paint and Activate work from
 * that. Places come from ZoneRect for painting and for hit testing alike, so a click meets what is
 * drawn there. SetCardSize sets the card width and the smallest square, from which the strip's
 * columns and squares follow.
 */
#include "social/search/SearchCardList.h"

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/community/CardData.h"
#include "api/records/community/CardType.h"
#include "api/records/community/Photo.h"
#include "api/records/shop/ShopStickerItem.h"
#include "api/records/community/TagItem.h"
#include "api/records/community/ArtistItem.h"
#include "api/users/SimpleUser.h"
#include "controls/lists/RowDirection.h"
#include "texts/AppResources.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace Quorbel {

namespace {

// Must be the role under which the model hands out its records, since all lookups here go through
// it.
constexpr int ItemRole = Qt::UserRole + 1;
constexpr int SeeAllWidth = 80;

// "See All" is as wide as the language's words need, and never narrower than
// the English room, so that a long translation is not cut at the card's edge.
int SeeAllWidthIn(const QFontMetrics& metrics)
{
    // The 16 leaves 8 pixels on either side of the centred words: a text 50 wide stays at 80, one
    // 100 wide gets 116.
    return std::max(SeeAllWidth, metrics.horizontalAdvance(AppResources::gen_see_all()) + 16);
}
constexpr int PersonWidth = 96;
// The row's height under the title. Painted parts take 4 less: the avatar covers 4 to 51 from the
// top and the name 55 to 74, inside 80.
constexpr int PersonHeight = 84;
constexpr int ChipWidth = 140;
constexpr int ChipHeight = 28;
const QColor Card(45, 45, 48);
// Stands behind a picture, so it shows while there is none, and fills tool and package chips.
const QColor Empty(60, 60, 60);
const QColor Accent(0xC2, 0x09, 0x8B);

// Null when the row holds another kind of record, because the variant then yields an empty
// pointer; callers test for that.
std::shared_ptr<CardData> CardAt(const QModelIndex& index)
{
    return index.data(ItemRole).value<std::shared_ptr<CardData>>();
}

// The card types whose strip consists of photos. Another type falls to false and StripOf looks at
// it further.
bool IsPhotoCard(CardType type)
{
    switch (type) {
    case CardType::PhotoCollageCard:
    case CardType::PhotoGridCard:
    case CardType::PhotoSquareCard:
    case CardType::PhotoInfiniteCard:
    case CardType::StickerCard:
        return true;
    default:
        return false;
    }
}

// Copies a shared list without its null entries; a null list gives an empty one. Strip positions
// count in this filtered list, so StripOf and Activate must both use it: from A, null, B the strip
// shows A and B, and position 1 is B.
template<typename T>
QList<std::shared_ptr<T>> Listed(const Records::SharedList<T>& list)
{
    QList<std::shared_ptr<T>> items;
    if (list)
        for (const std::shared_ptr<T>& item : *list)
            if (item)
                items << item;
    return items;
}

// Covers the cell with the picture, keeping its proportions and cutting what sticks out evenly. A
// null picture leaves the plain fill.
void DrawFilled(QPainter& painter, const QRect& cell, const QPixmap& picture)
{
    painter.fillRect(cell, Empty);
    if (picture.isNull())
        return;
    // A 200 by 100 picture in a 50 by 50 cell becomes 100 by 50. With the cell at 0, its centre is
    // 24, so drawing starts at 24 - 50 + 1 = -25 and 25 pixels are cut at both sides; the 1 makes
    // up for the centre being rounded down.
    const QSize scaled = picture.size().scaled(cell.size(), Qt::KeepAspectRatioByExpanding);
    painter.save();
    // Within any clip already set, such as an avatar's circle.
    painter.setClipRect(cell, Qt::IntersectClip);
    painter.drawPixmap(QRect(cell.center().x() - scaled.width() / 2 + 1, cell.center().y() - scaled.height() / 2 + 1,
                             scaled.width(), scaled.height()),
                       picture);
    painter.restore();
}

void DrawAvatar(QPainter& painter, const QRect& circle, const QPixmap& picture)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.setClipPath(clip);
    DrawFilled(painter, circle, picture);
    // Takes the round clip off again, or the text drawn next would be cut to the circle.
    painter.restore();
}

} // namespace

// Sizes and paints the rows, taking sizes, zones and strips from the view and keeping no layout of
// its own.
class SearchCardList::Delegate final : public QStyledItemDelegate {
public:
    explicit Delegate(SearchCardList* view) : QStyledItemDelegate(view), view(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return view->ItemSize(index);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // ZoneRect answers in the view's coordinates, while the painter may be asked to draw the
        // row elsewhere. The shift moves the parts along, and is zero when both places agree.
        const QPoint shift = option.rect.topLeft() - view->visualRect(index).topLeft();
        const auto rect = [&](Zone zone, int position = 0) {
            return view->ZoneRect(index, zone, position).translated(shift);
        };
        const QVariant item = index.data(ItemRole);
        // A photo fills its whole cell, so it gets neither card background nor title.
        if (const auto photo = item.value<std::shared_ptr<Photo>>()) {
            DrawFilled(*painter, rect(Zone::Photo), Picture(photo->urlR240x240().toString()));
            return;
        }
        // One pixel at the right and bottom stays unpainted, which sets neighbouring cards apart.
        painter->fillRect(option.rect.adjusted(0, 0, -1, -1), Card);
        painter->setPen(Qt::white);
        if (const auto user = item.value<std::shared_ptr<SimpleUser>>()) {
            const QRect row = rect(Zone::User);
            const RowDirection direction(row, option.direction);
            // Laid out left to right and mirrored by Place. In a row 60 high the avatar starts 8
            // from the top and ends 52 from the left; the text starts at 64.
            const QRect avatar(row.left() + 8, row.top() + (row.height() - 44) / 2, 44, 44);
            DrawAvatar(*painter, direction.Place(avatar), Picture(user->PhotoUrl().toString()));
            const QRect text = row.adjusted(avatar.width() + 20, 8, -8, -8);
            QFont bold = option.font;
            bold.setBold(true);
            painter->setFont(bold);
            direction.DrawUserText(*painter, text, Qt::AlignTop | Qt::AlignLeft, user->usernameShowXAml());
            painter->setFont(option.font);
            painter->setPen(QColor(180, 180, 180));
            direction.DrawUserText(*painter, text, Qt::AlignBottom | Qt::AlignLeft, user->name());
            return;
        }
        QString title;
        bool seeAll = false;
        if (const auto card = CardAt(index)) {
            title = card->title;
            // A card without a type shows its title alone; LogicalZone applies the same test, so
            // it has no clickable "See All" either.
            seeAll = card->get_CardType() != CardType::NoType;
        } else if (const auto tag = item.value<std::shared_ptr<TagItem>>()) {
            title = tag->tagShowXaml();
        }
        // The title from the bar's start, "See All" or the count at its end;
        // the strip's parts come placed in the view's direction.
        const RowDirection direction(option.rect, option.direction);
        const QRect bar = rect(Zone::Title);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        direction.DrawUserText(*painter, bar.adjusted(8, 0, -SeeAllWidthIn(QFontMetrics(option.font)), 0),
                               Qt::AlignVCenter | Qt::AlignLeft, title);
        painter->setFont(option.font);
        if (seeAll) {
            painter->setPen(Accent);
            painter->drawText(rect(Zone::SeeAll), Qt::AlignCenter, AppResources::gen_see_all());
            // The names and chip labels below are drawn with this pen, so the accent colour must
            // not stay on.
            painter->setPen(Qt::white);
        } else if (const auto tag = item.value<std::shared_ptr<TagItem>>()) {
            direction.DrawText(*painter, bar.adjusted(0, 0, -8, 0), Qt::AlignVCenter | Qt::AlignRight,
                               tag->photosCountShowXaml());
        }
        const Strip strip = view->StripOf(index);
        // A strip has photos or labels but not both, so the larger size is the number of its
        // parts.
        const int shown = static_cast<int>(std::max(strip.photos.size(), strip.labels.size()));
        for (int i = 0; i < shown; ++i) {
            // Parts run along one row, so the first that does not fit ends the strip.
            const QRect cell = rect(strip.zone, i);
            if (cell.isEmpty())
                break;
            switch (strip.zone) {
            case Zone::Photo:
                DrawFilled(*painter, cell, Picture(strip.pictures.value(i)));
                break;
            case Zone::User: {
                const QRect avatar(cell.center().x() - AvatarSide / 2, cell.top() + 4, AvatarSide, AvatarSide);
                DrawAvatar(*painter, avatar, Picture(strip.pictures.value(i)));
                painter->drawText(QRect(cell.left(), avatar.bottom() + 4, cell.width(), 20),
                                  Qt::AlignCenter | Qt::TextSingleLine,
                                  RowDirection::Fitted(strip.labels.value(i), painter->fontMetrics(), cell.width()));
                break;
            }
            // Tags, tools and packages are drawn as chips. A strip of no zone has no parts and
            // does not get here.
            default: {
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setBrush(strip.zone == Zone::Tag ? Accent : Empty);
                painter->setPen(Qt::NoPen);
                painter->drawRoundedRect(cell, ChipHeight / 2.0, ChipHeight / 2.0);
                // Brings back the white pen and drops the brush before the label is drawn.
                painter->restore();
                painter->drawText(cell.adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextSingleLine,
                                  RowDirection::Fitted(strip.labels.value(i), painter->fontMetrics(), cell.width() - 16));
                break;
            }
            }
        }
    }

private:
    QPixmap Picture(const QString& address) const
    {
        // Rounded up so that the picture asked for is not smaller than a strip square; avatars are
        // asked for at the same size.
        const int side = std::max(1, static_cast<int>(std::ceil(view->StripSide())));
        return view->pictures.Get(address, QSize(side, side));
    }

    SearchCardList* const view;
};

// The cache gets a callback that repaints the viewport, so pictures it reports show up without the
// rows being laid out again.
SearchCardList::SearchCardList(QWidget* parent)
    : RefreshableListView(parent), pictures([this] { viewport()->update(); }, this)
{
    // Cards in as many columns as the width holds; rows as high as their
    // highest card.
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    // Lays the cards out again when the list is resized, so the number of columns follows the
    // width.
    setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the user drag cards about.
    setMovement(QListView::Static);
    setSpacing(2);
    setUniformItemSizes(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list owns the delegate as its parent; setItemDelegate itself takes no ownership.
    setItemDelegate(new Delegate(this));
}

SearchCardList::~SearchCardList() = default;

// Both values are raised to at least 1 before the comparison, so the divisor in StripColumns stays
// positive and repeating the same call costs no layout. A real change needs a new layout, because
// the size hints depend on both values.
void SearchCardList::SetCardSize(int width, int minPhotoSide_)
{
    width = std::max(width, 1);
    minPhotoSide_ = std::max(minPhotoSide_, 1);
    if (width == cardWidth && minPhotoSide_ == minPhotoSide)
        return;
    cardWidth = width;
    minPhotoSide = minPhotoSide_;
    scheduleDelayedItemsLayout();
    viewport()->update();
}

// Squares of the smallest side that fit between the 8 pixel margins. Adding one Gap to the room
// lets each square count with its own gap: at 350 and 100 that is (334 + 3) / 103 = 3. A narrower
// card still gets one column.
int SearchCardList::StripColumns() const
{
    return std::max(1, (cardWidth - 2 * 8 + Gap) / (minPhotoSide + Gap));
}

// The squares grow to share the room left over: at 350 with 3 columns, (334 - 6) / 3 = 109.33. The
// result stays fractional and callers round it as they need, never getting less than 1.
double SearchCardList::StripSide() const
{
    const int columns = StripColumns();
    return std::max(1.0, (cardWidth - 2 * 8 - Gap * (columns - 1)) / static_cast<double>(columns));
}

// Gathers what lies under a row's title. A row that is neither tag nor card, or a card of a type
// not handled here, keeps Zone::None and empty lists. For people, labels and pictures are filled
// in step, so one position serves both.
SearchCardList::Strip SearchCardList::StripOf(const QModelIndex& index) const
{
    Strip strip;
    if (const auto tag = index.data(ItemRole).value<std::shared_ptr<TagItem>>()) {
        strip.zone = Zone::Photo;
        strip.photos = Listed(tag->Photos());
    }
    const auto card = CardAt(index);
    if (card) {
        const CardType type = card->get_CardType();
        if (IsPhotoCard(type)) {
            strip.zone = Zone::Photo;
            strip.photos = Listed(type == CardType::StickerCard ? card->StickersData() : card->PhotoData());
        } else if (type == CardType::UserCard) {
            strip.zone = Zone::User;
            for (const auto& artist : Listed(card->ArtistData())) {
                strip.labels << artist->usernameShowXAml();
                strip.pictures << artist->PhotoUrl().toString();
            }
        } else if (type == CardType::TagCard) {
            strip.zone = Zone::Tag;
            for (const auto& tag : Listed(card->TagsData()))
                strip.labels << tag->tagShowXaml();
        } else if (type == CardType::ToolCard) {
            strip.zone = Zone::Tool;
            // Tools are held by value, so there are no nulls to drop and positions match the
            // source list directly.
            if (const auto& tools = card->ToolsData())
                for (const ToolItem& tool : *tools)
                    strip.labels << tool.name;
        } else if (type == CardType::ShopStickerCard) {
            strip.zone = Zone::Package;
            for (const auto& package : Listed(card->ShopStickersData()))
                strip.labels << package->title;
        }
    }
    // Does nothing for people, whose photos list is empty and whose pictures are already set.
    for (const auto& photo : strip.photos)
        strip.pictures << photo->urlR240x240().toString();
    return strip;
}

// The size depends on the kind of strip, not on how many items it has, so a tag without photos is
// as high as one with them. At the default width of 350 a photo strip gives 36 + 109 + 8 = 153,
// people 120, chips 70 and a bare title 36.
QSize SearchCardList::ItemSize(const QModelIndex& index) const
{
    const QVariant item = index.data(ItemRole);
    const int side = static_cast<int>(std::floor(StripSide()));
    if (item.value<std::shared_ptr<Photo>>())
        return {side, side};
    if (item.value<std::shared_ptr<SimpleUser>>())
        return {cardWidth, UserRowHeight};
    switch (StripOf(index).zone) {
    case Zone::Photo: return {cardWidth, TitleHeight + side + 8};
    case Zone::User: return {cardWidth, TitleHeight + PersonHeight};
    case Zone::None: return {cardWidth, TitleHeight};
    default: return {cardWidth, TitleHeight + ChipRowHeight};
    }
}

// Mirroring happens here alone, after the left-to-right layout, so LogicalZone need not know the
// direction. An empty rectangle means that the part does not exist or does not fit.
QRect SearchCardList::ZoneRect(const QModelIndex& index, Zone zone, int position) const
{
    const QRect cell = visualRect(index);
    return RowDirection(cell, layoutDirection()).Place(LogicalZone(index, cell, zone, position));
}

QRect SearchCardList::LogicalZone(const QModelIndex& index, const QRect& cell, Zone zone, int position) const
{
    // A row that has no place in the view has no parts either.
    if (!cell.isValid())
        return {};
    const QPoint origin = cell.topLeft();
    const QVariant item = index.data(ItemRole);
    // A lone photo or user is a single part that fills its cell, and has no title or "See All".
    if (item.value<std::shared_ptr<Photo>>())
        return zone == Zone::Photo && position == 0 ? cell : QRect();
    if (item.value<std::shared_ptr<SimpleUser>>())
        return zone == Zone::User && position == 0 ? cell : QRect();
    // The title bar and its see-all are one each.
    if ((zone == Zone::Title || zone == Zone::SeeAll) && position != 0)
        return {};
    if (zone == Zone::Title)
        return {origin, QSize(cell.width(), TitleHeight)};
    if (zone == Zone::SeeAll) {
        const auto card = CardAt(index);
        if (!card || card->get_CardType() == CardType::NoType)
            return {};
        const int width = SeeAllWidthIn(fontMetrics());
        return {origin.x() + cell.width() - width, origin.y(), width, TitleHeight};
    }
    const Strip strip = StripOf(index);
    // A zone other than the row's own, or a position past its items, gives an empty rectangle;
    // this is what ends the loop in HitAt.
    const int count = static_cast<int>(std::max(strip.photos.size(), strip.labels.size()));
    if (zone != strip.zone || position < 0 || position >= count)
        return {};
    const int left = origin.x() + 8;
    const int top = origin.y() + TitleHeight;
    const int room = cell.width() - 2 * 8;
    QRect part;
    switch (zone) {
    case Zone::Photo: {
        const double side = StripSide();
        // The offset is rounded after multiplying, so fractions do not add up along the row. With
        // a side of 109.33 the squares start at 0, 112 and 224; a fourth would start at 337,
        // beyond the room of 334, and is dropped.
        part = QRect(left + static_cast<int>(std::floor(position * (side + Gap))), top,
                     static_cast<int>(std::floor(side)), static_cast<int>(std::floor(side)));
        break;
    }
    case Zone::User:
        // People keep a fixed width: a card 350 wide shows three, at 0, 99 and 198.
        part = QRect(left + position * (PersonWidth + Gap), top, PersonWidth, PersonHeight - 4);
        break;
    default:
        // Centred in the chip row, (34 - 28) / 2 = 3 pixels down. A card 350 wide has room for two
        // chips.
        part = QRect(left + position * (ChipWidth + Gap), top + (ChipRowHeight - ChipHeight) / 2, ChipWidth, ChipHeight);
        break;
    }
    // A strip shows what fits in one row of the card.
    return part.right() <= left + room ? part : QRect();
}

// Finds the part under a point by trying the zones in turn. What lies in the cell but on no part
// counts as Title with position -1, so the card's bare background does too.
SearchCardList::Hit SearchCardList::HitAt(const QModelIndex& index, QPoint at) const
{
    if (!index.isValid())
        return {};
    // The inner loop has no bound of its own and relies on ZoneRect turning empty. That is why
    // LogicalZone answers for "See All" at position 0 alone; otherwise a point outside it would
    // loop forever.
    for (const Zone zone : {Zone::SeeAll, Zone::Photo, Zone::User, Zone::Tag, Zone::Tool, Zone::Package})
        for (int position = 0;; ++position) {
            const QRect part = ZoneRect(index, zone, position);
            if (part.isEmpty())
                break;
            if (part.contains(at))
                return {zone, position};
        }
    return visualRect(index).contains(at) ? Hit{Zone::Title, -1} : Hit{};
}

void SearchCardList::mouseReleaseEvent(QMouseEvent* event)
{
    RefreshableListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // Between cards the index is invalid: its data is empty and its hit is None, so nothing is
    // raised.
    Activate(index, HitAt(index, at));
}

// Raises the signal for a hit. The position must come from HitAt on the same row, as it is used to
// index the lists without a further check.
void SearchCardList::Activate(const QModelIndex& index, const Hit& hit)
{
    const QVariant item = index.data(ItemRole);
    if (const auto photo = item.value<std::shared_ptr<Photo>>()) {
        // A photo of a grid opens among the grid's photos.
        QList<std::shared_ptr<Photo>> photos;
        for (int row = 0; row < model()->rowCount(); ++row)
            if (const auto each = model()->index(row, 0).data(ItemRole).value<std::shared_ptr<Photo>>())
                photos << each;
        emit PhotoClicked(photos, photo);
        return;
    }
    // A user row is one target, so the hit's zone does not matter.
    if (const auto user = item.value<std::shared_ptr<SimpleUser>>()) {
        emit UserClicked(user);
        return;
    }
    const auto card = CardAt(index);
    const auto tag = item.value<std::shared_ptr<TagItem>>();
    switch (hit.zone) {
    case Zone::SeeAll:
        if (card)
            emit SeeAllClicked(card);
        break;
    case Zone::Title:
        // A found tag opens from anywhere outside its photos.
        if (tag)
            emit TagClicked(tag);
        break;
    case Zone::Photo: {
        // Serves both photo cards and found tags, since StripOf fills photos for either.
        const Strip strip = StripOf(index);
        emit PhotoClicked(strip.photos, strip.photos.at(hit.position));
        break;
    }
    case Zone::User:
        // Filtered as in StripOf, so the position picks the same artist that was drawn.
        if (card)
            emit ArtistClicked(Listed(card->ArtistData()).at(hit.position));
        break;
    case Zone::Tag:
        if (card)
            emit TagClicked(Listed(card->TagsData()).at(hit.position));
        break;
    case Zone::Tool:
        if (card && card->ToolsData())
            emit ToolClicked(card->ToolsData()->at(hit.position));
        break;
    case Zone::Package:
        if (card)
            emit PackageClicked(Listed(card->ShopStickersData()).at(hit.position)->package_uid);
        break;
    case Zone::None:
        break;
    }
}

} // namespace Quorbel
