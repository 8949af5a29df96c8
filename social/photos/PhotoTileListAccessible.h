#pragma once

#include <QAccessibleWidget>
#include <QList>
#include <QPersistentModelIndex>

#include <utility>

namespace Quorbel {

class PhotoTileList;

// A tile list as a screen reader meets it: a list whose children are its
// header (the widgets laid over its first row: a page's quick actions,
// banners, chips and buttons) and one item per tile, named by what the tile
// shows. Qt describes an item view by its cells alone, so the header's
// widgets were out of reach, and the tiles, which the list paints, were
// items without a name.
class PhotoTileListAccessible final : public QAccessibleWidget {
public:
    // Once, for every tile list of the program.
    static void Install();

    explicit PhotoTileListAccessible(PhotoTileList* list);
    ~PhotoTileListAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    PhotoTileList* List() const;
    // The header while it shows, else none.
    QWidget* ShowingHeader() const;
    // The model's rows that are tiles, in order.
    QList<QModelIndex> Tiles() const;
    QAccessibleInterface* TileInterface(const QModelIndex& index) const;
    // Lets go of the items of tiles the model no longer holds.
    void ForgetGone() const;

    // The item of each tile asked for so far: Qt's cache owns it, by its id.
    mutable QList<std::pair<QPersistentModelIndex, QAccessible::Id>> tiles;
};

} // namespace Quorbel
