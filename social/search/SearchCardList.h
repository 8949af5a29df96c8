#pragma once

#include "api/records/editor/ToolItem.h"
#include "controls/lists/RefreshableListView.h"
#include "social/browser/ThumbnailCache.h"

#include <QList>
#include <QRect>

#include <memory>

class QPushButton;

namespace Quorbel {

class ArtistItem;
class CardData;
class Photo;
class SimpleUser;
class TagItem;

// The search results as cards: a photo, sticker, user, tag or tool card is
// a title bar with its "See all" over a strip of its items; a found user is
// a row with the avatar, a found tag its name over a strip of its photos, a
// photo of a see-all grid one square. Pictures come through the image loader.
// A click on a part of a card raises the signal of what lies there. Right to
// left, each card is mirrored: its title and strip start at the right, "See
// all" at the left.
class SearchCardList : public RefreshableListView {
    Q_OBJECT

public:
    static constexpr int TitleHeight = 36;
    static constexpr int UserRowHeight = 60;
    static constexpr int ChipRowHeight = 34;
    static constexpr int AvatarSide = 48;
    static constexpr int Gap = 3;

    enum class Zone { None, SeeAll, Title, Photo, User, Tag, Tool, Package };
    struct Hit {
        Zone zone = Zone::None;
        int position = -1; // in the card's strip
    };

    explicit SearchCardList(QWidget* parent = nullptr);
    ~SearchCardList() override;

    // The width of one card and the smallest side of a strip's square.
    void SetCardSize(int width, int minPhotoSide);
    int CardWidth() const { return cardWidth; }
    // How many squares a strip shows, and their side.
    int StripColumns() const;
    double StripSide() const;

    Hit HitAt(const QModelIndex& index, QPoint at) const;
    // Where a part of a card lies in the view, for a zone and its position, in
    // the view's direction.
    QRect ZoneRect(const QModelIndex& index, Zone zone, int position = 0) const;
    // The buttons over the shown cards' "See All", which a screen reader and
    // the keyboard reach (the cards themselves are painted); in row order.
    QList<QPushButton*> SeeAllButtons() const;

signals:
    void PhotoClicked(const QList<std::shared_ptr<Quorbel::Photo>>& photos, const std::shared_ptr<Quorbel::Photo>& photo);
    void SeeAllClicked(const std::shared_ptr<Quorbel::CardData>& card);
    void ArtistClicked(const std::shared_ptr<Quorbel::ArtistItem>& artist);
    void UserClicked(const std::shared_ptr<Quorbel::SimpleUser>& user);
    void TagClicked(const std::shared_ptr<Quorbel::TagItem>& tag);
    void ToolClicked(const Quorbel::ToolItem& tool);
    void PackageClicked(const QString& packageUid);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class Delegate;
    friend class Delegate;
    // The strip's parts of a card or tag row, in order; each one's label (a
    // name, a tag) for the parts drawn as chips.
    struct Strip {
        Zone zone = Zone::None;
        QList<std::shared_ptr<Photo>> photos;
        QStringList labels;
        QStringList pictures;
    };
    Strip StripOf(const QModelIndex& index) const;
    // A part of the card in its cell, laid out left to right.
    QRect LogicalZone(const QModelIndex& index, const QRect& cell, Zone zone, int position) const;
    QSize ItemSize(const QModelIndex& index) const;
    void Activate(const QModelIndex& index, const Hit& hit);
    // Lays a button over the "See All" of each card in sight, and hides the
    // buttons left over.
    void PlaceSeeAllButtons();

    // Children of the viewport, reused as the list scrolls.
    QList<QPushButton*> seeAll;

    int cardWidth = 350;
    int minPhotoSide = 100;
    mutable ThumbnailCache pictures;
};

} // namespace Quorbel
