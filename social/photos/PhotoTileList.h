#pragma once

#include "controls/lists/RefreshableListView.h"

#include <QCache>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSizeF>

#include <functional>
#include <optional>

#include <memory>

class QMenu;

namespace Quorbel {

class Photo;

// The pull-to-refresh grid of photo tiles that the feed and the photo pages
// show over a list model of photos: tiles of the size the page computes for
// its width, wrapping from the view's start, each photo's picture (through
// the image loader, the tile grey until it comes), and with a footer the owner
// and the likes. A right-to-left list mirrors each tile: the owner at the
// footer's right, the counts and the follow button at the left. A click
// raises PhotoClicked with the photo. A tile's buttons are offered to the
// keyboard as well: Enter or Space does what a click on the picture does,
// and the Menu key (or Shift+F10) opens a menu of the current tile's
// buttons, each entry doing what a click on that button does; a screen
// reader meets the tiles as the list's items, whose press clicks the
// picture, and their buttons as each item's children
// (PhotoTileListAccessible).
class PhotoTileList : public RefreshableListView {
    Q_OBJECT

public:
    // The parts of a tile a click can land on; tiles without a footer are
    // all picture.
    enum class Zone { Picture, Owner, Like, Comment, More, Follow };
    // The follow button on the picture's corner: none, offered, or the
    // short-lived mark of a follow that went through.
    enum class FollowLook { None, Follow, Following };
    // What pressed a tile: the pointer, whose taps a page may count (two
    // quick ones on a picture like it), or a key or a screen reader's press
    // action, which is one deliberate press and never half of a double tap.
    enum class PressedBy { Pointer, KeyOrReader };
    using FollowLookFn = std::function<FollowLook(const Photo&)>;

    explicit PhotoTileList(bool withFooter, QWidget* parent = nullptr);
    ~PhotoTileList() override;

    // Takes effect at the next layout pass; a tile is never smaller than
    // one pixel, whatever the page computed. The spacing follows each tile
    // (to its right, or to its left right to left) and comes below it.
    void SetTileSize(QSizeF size, int spacing);
    QSize TileSize() const { return tile; }
    int Spacing() const { return gap; }
    // The width the tiles of a row share.
    int LayoutWidth() const;

    std::shared_ptr<Photo> PhotoAt(const QModelIndex& index) const;
    // The pictures and their scaled covers are each kept within this many
    // KiB; a picture let go is asked of the image loader (and its caches)
    // again when its tile shows.
    static constexpr int PictureBudgetKiB = 64 * 1024;

    // The picture shown for an address once it has come; starts its load
    // when it is not held.
    QPixmap Picture(const QString& address);
    // A load's outcome (a null picture: it failed, and is not asked again).
    void PictureArrived(const QString& address, const QPixmap& picture);
    // The picture cropped and scaled to cover a tile of size; none until
    // the picture has come.
    QPixmap Cover(const QString& address, QSize size);
    // The zone of the tile at index under a point of the viewport.
    Zone ZoneAt(const QModelIndex& index, QPoint point) const;
    // Where a zone of the tile at index lies in the viewport, in the view's
    // direction.
    QRect ZoneRect(const QModelIndex& index, Zone zone) const;
    // The footer's icons beside the like and comment counts and on the more
    // button, drawn at this size; none for the other zones.
    static constexpr int FooterIconSize = 16;
    static QIcon FooterIcon(Zone zone, bool liked);
    // The buttons the tile at index shows, in reading order (the follow
    // button on the picture, then the footer's owner, like, comments and
    // more); none for a tile without a footer or a photo.
    QList<Zone> ButtonZones(const QModelIndex& index) const;
    // What a button of the tile is called, as a screen reader and the key
    // menu say it: the owner's name, Like or Unlike, the comments and their
    // count, More, Follow or Following.
    QString ZoneName(const QModelIndex& index, Zone zone) const;
    // Does what a click on the zone of the tile at index does.
    void PressZone(const QModelIndex& index, Zone zone, PressedBy by);
    // The menu of the current tile's buttons, while it is open.
    QMenu* ButtonMenu() const { return buttonMenu; }
    // A tile of an entry that is not a photo (a promoted shop package): its
    // picture, its name and the text of its button.
    struct OtherTile {
        QString Picture;
        QString Title;
        QString Button;
    };
    using OtherTileFn = std::function<std::optional<OtherTile>(const QModelIndex&)>;
    // A widget laid out and scrolled as the list's first row, across its
    // width: the row of a HeaderRowModel's header. The list takes it into
    // its viewport and follows its height. Tiles may then differ in size
    // from the header, so item sizes are asked per row.
    void SetHeader(QWidget* header);
    QWidget* Header() const { return header; }

    // How tiles without a photo look; without it they stay grey.
    void SetOtherTiles(OtherTileFn look);
    std::optional<OtherTile> OtherTileAt(const QModelIndex& index) const;
    // Which follow button each tile shows; without one (the default) no
    // tile has a follow button.
    void SetFollowLook(FollowLookFn look);
    FollowLook FollowLookAt(const QModelIndex& index) const;
    // A heart over the photo's picture for ms milliseconds.
    void ShowHeart(const QString& photoId, int ms);
    bool HeartShown(const QString& photoId) const { return hearts.contains(photoId); }

signals:
    void PhotoClicked(const std::shared_ptr<Quorbel::Photo>& photo);
    // Any press of a tile, with the zone it landed on and what pressed it.
    void ZoneClicked(const QModelIndex& index, Quorbel::PhotoTileList::Zone zone,
                     Quorbel::PhotoTileList::PressedBy by);
    // The room for tiles changed (the page recomputes them).
    void ViewportWidthChanged(int width);
    void ViewportHeightChanged(int height);

protected:
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    class Delegate;
    // A zone of the tile in the cell, laid out left to right.
    QRect LogicalZone(const QRect& cell, Zone zone, FollowLook follow) const;
    int HeaderHeight() const;
    void PlaceHeader();
    // Opens the menu of the tile's buttons over its picture; nothing for a
    // tile without buttons.
    void OpenButtonMenu(const QModelIndex& index);

    QPointer<QWidget> header;
    QMenu* buttonMenu = nullptr; // the list's child, made at its first opening
    const bool withFooter;
    QSize tile{280, 158};
    int gap = 7;
    QPoint released;
    Qt::MouseButton releasedButton = Qt::NoButton;
    QSet<QString> hearts;
    FollowLookFn followLook;
    OtherTileFn otherTiles;
    QCache<QString, QPixmap> pictures;
    QCache<QString, QPixmap> covers;
    QSet<QString> loading;
    QSet<QString> failed;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
