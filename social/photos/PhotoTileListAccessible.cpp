/*
 * Presents the photo grid to assistive technology as a list: the header widget comes first while
 * it shows, then one item per tile, with the tile's painted buttons as that item's children. Tiles
 * and buttons are not widgets, so their items are made on request, registered with Qt's
 * accessibility cache and found again by id. The items hold no content: they ask the list for
 * names, rectangles and buttons at each call, and their presses go to PhotoTileList::PressZone.
 * The list's interface deletes its tile items, and each tile deletes its buttons. Install has to
 * run before a list is first queried, because Qt keeps the interface it made first for an object.
 */
#include "social/photos/PhotoTileListAccessible.h"

#include "api/lists/ItemAccessibleName.h"
#include "api/records/common/LocalizedText.h"
#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"
#include "social/photos/HeaderRowModel.h"
#include "social/photos/PhotoTileList.h"
#include "texts/NumberedName.h"

#include <QPointer>

#include <algorithm>

namespace Quorbel {

namespace {

using Zone = PhotoTileList::Zone;

// Where a part of the list's viewport lies on the screen.
QRect OnScreen(const PhotoTileList& list, const QRect& rect)
{
    // An invalid rectangle stays empty; mapped, its corner would become a real point on the
    // screen.
    return rect.isValid() ? QRect(list.viewport()->mapToGlobal(rect.topLeft()), rect.size()) : QRect();
}

// The buttons of a tile with a footer, in reading order, as its children:
// each stays while the tile lives and is hidden while the tile does not
// show it (a follow button once the owner is followed), as a hidden widget
// is, so that a reader holding it meets a control that went, not a broken one.
constexpr Zone ButtonChildren[] = {Zone::Follow, Zone::Owner, Zone::Like, Zone::Comment, Zone::More};

// One button a tile paints (its follow button, owner, like, comments or
// more): pressed, it does what a click on it does.
class TileButtonAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TileButtonAccessible(QAccessibleInterface* tile, PhotoTileList* list, const QPersistentModelIndex& index, Zone zone)
        : tile(tile), list(list), index(index), zone(zone)
    {
    }

    Zone ButtonZone() const { return zone; }

    // The list pointer turns null with the list, and the persistent index turns invalid when its
    // row goes, so an item a reader still holds can be asked about either.
    bool isValid() const override { return list && index.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return tile->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return tile; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Button; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name)
            return list->ZoneName(index, zone);
        const std::shared_ptr<Photo> photo = list->PhotoAt(index);
        // The Like button's count is given as its description, apart from the name; a photo
        // without a count reads as 0.
        if (kind == QAccessible::Description && zone == Zone::Like && photo)
            return NumberedName(LocalizedText("gen_likes", "Likes"), photo->likes_count().value_or(0));
        return {};
    }

    QRect rect() const override { return Shown() ? OnScreen(*list, list->ZoneRect(index, zone)) : QRect(); }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // Starting from the tile's state passes on whether it is disabled or out of view.
        // Selection and focus belong to the tile, so they are cleared here.
        state = tile->state();
        state.selectable = state.selected = state.focusable = state.focused = false;
        // The button's own rectangle is tested as well, because a tile partly scrolled out can
        // still be showing while its footer is not.
        if (!Shown() || !list->viewport()->rect().intersects(list->ZoneRect(index, zone)))
            state.invisible = state.offscreen = true;
        if (zone == Zone::Like) {
            const std::shared_ptr<Photo> photo = list->PhotoAt(index);
            state.checkable = true;
            state.checked = photo && photo->IsLiked().value_or(false);
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action interface is the second base, so a plain this turned into
        // void* would point at the wrong part of the object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& actionName) override
    {
        // Shown is asked again at the press, since a reader may hold the item after its button
        // went, as the follow button can.
        if (actionName == pressAction() && Shown())
            list->PressZone(index, zone, PhotoTileList::PressedBy::KeyOrReader);
    }

private:
    bool Shown() const { return isValid() && list->ButtonZones(index).contains(zone); }

    // Not owned. The tile deletes its buttons in its destructor, so it outlives them.
    QAccessibleInterface* const tile;
    QPointer<PhotoTileList> list;
    const QPersistentModelIndex index;
    const Zone zone;
};

// One tile: what the list paints in one cell of its model, with the
// buttons it paints as its children. Pressed, it does what a click on its
// picture does (a photo opens), as Enter does.
class TileAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TileAccessible(PhotoTileList* list, const QModelIndex& index) : list(list), index(index) {}
    ~TileAccessible() override
    {
        // Deletion goes through the id so that Qt's cache drops its entry together with the
        // object.
        for (const auto& [zone, id] : buttons)
            QAccessible::deleteAccessibleInterface(id);
    }
    // A copy would hold the same ids and delete the same buttons a second time.
    TileAccessible(const TileAccessible&) = delete;
    TileAccessible& operator=(const TileAccessible&) = delete;

    bool isValid() const override { return list && index.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list ? list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list.data()); }
    // The count is all of ButtonChildren or zero, not the number showing now, so indexes do not
    // shift: Like is child 2 with or without a follow button.
    int childCount() const override { return HasButtons() ? static_cast<int>(std::size(ButtonChildren)) : 0; }

    QAccessibleInterface* child(int at) const override
    {
        return HasButtons() && at >= 0 && at < childCount() ? Button(ButtonChildren[at]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!HasButtons())
            return -1;
        // Only buttons already made can match. The index comes from the place in ButtonChildren,
        // not the order of making: if More was asked for first, it is still child 4.
        for (const auto& [zone, id] : buttons)
            if (QAccessible::accessibleInterface(id) == child)
                return static_cast<int>(std::find(std::begin(ButtonChildren), std::end(ButtonChildren), zone)
                                        - std::begin(ButtonChildren));
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!isValid())
            return nullptr;
        const QPoint point = list->viewport()->mapFromGlobal(QPoint(x, y));
        // Only buttons showing now are tested. A point elsewhere on the tile gives null, which
        // leaves the hit with the tile itself.
        for (const Zone zone : list->ButtonZones(index))
            if (list->ZoneRect(index, zone).contains(point))
                return Button(zone);
        return nullptr;
    }

    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        const std::shared_ptr<Photo> photo = list->PhotoAt(index);
        if (kind == QAccessible::Description)
            return photo && photo->mainUser() ? photo->mainUser()->usernameShowXAml() : QString();
        if (kind != QAccessible::Name)
            return {};
        // ItemAccessibleName is given a place counted from 0: the first photo passes 0 whether it
        // sits in row 0 or, below a header row, in row 1.
        if (photo)
            return ItemAccessibleName(*photo, Place() - 1);
        if (const std::optional<PhotoTileList::OtherTile> other = list->OtherTileAt(index))
            return other->Title;
        return index.data(Qt::AccessibleTextRole).toString();
    }

    QRect rect() const override
    {
        return isValid() ? OnScreen(*list, list->visualRect(index)) : QRect();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // A tile scrolled out of the list's view is not showing.
        if (!list->isVisible() || !list->viewport()->rect().intersects(list->visualRect(index)))
            state.invisible = state.offscreen = true;
        const Qt::ItemFlags flags = index.flags();
        state.selectable = flags.testFlag(Qt::ItemIsSelectable);
        state.disabled = !flags.testFlag(Qt::ItemIsEnabled);
        if (const QItemSelectionModel* selection = list->selectionModel())
            state.selected = selection->isSelected(index);
        // The current tile is the one the keys act on.
        state.focusable = true;
        // Both tests are needed: the list keeps its current index after losing focus, and the tile
        // would otherwise still claim the focus.
        state.focused = list->hasFocus() && list->currentIndex() == index;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        return actionName == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList();
    }
    void doAction(const QString& actionName) override
    {
        // A tile whose model flags lack ItemIsEnabled ignores the press, in keeping with the
        // disabled state it reports.
        if (actionName == pressAction() && isValid() && index.flags().testFlag(Qt::ItemIsEnabled))
            list->PressZone(index, Zone::Picture, PhotoTileList::PressedBy::KeyOrReader);
    }

private:
    // A photo's tile with a footer; the others paint no buttons.
    bool HasButtons() const { return isValid() && !list->ButtonZones(index).isEmpty(); }
    // The button's item, made the first time it is asked for.
    QAccessibleInterface* Button(Zone zone) const
    {
        // Returning the item already made keeps one item per zone, which indexOfChild relies on
        // when it compares pointers.
        for (const auto& [held, id] : buttons)
            if (held == zone)
                return QAccessible::accessibleInterface(id);
        // The const_cast is needed because Qt declares child() and childAt() const, while the
        // button has to return its tile as a non-const parent.
        auto* const button = new TileButtonAccessible(const_cast<TileAccessible*>(this), list, index, zone);
        buttons.append({zone, QAccessible::registerAccessibleInterface(button)});
        return button;
    }

    // The tile's place among the tiles, from 1; the header's row is none.
    int Place() const
    {
        // Only row 0 is checked for a header. Row 3 is place 3 under a header row and place 4
        // without one. The index must be valid, as its model is used; text() checks that first.
        const bool headed = HeaderRowModel::IsHeader(index.model()->index(0, 0));
        return index.row() + (headed ? 0 : 1);
    }

    QPointer<PhotoTileList> list;
    // Persistent, so the item stays with its photo when rows are inserted or removed above it.
    QPersistentModelIndex index;
    // The item of each button asked for so far: Qt's cache owns it, by its id.
    mutable QList<std::pair<Zone, QAccessible::Id>> buttons;
};

QAccessibleInterface* TileListFactory(const QString& className, QObject* object)
{
    // Qt tries the class names from the object's own class up through its bases, so a subclass of
    // the list arrives here too. Null lets Qt go on looking for other classes.
    if (className != QLatin1String(PhotoTileList::staticMetaObject.className()))
        return nullptr;
    auto* const list = qobject_cast<PhotoTileList*>(object);
    return list ? new PhotoTileListAccessible(list) : nullptr;
}

} // namespace

void PhotoTileListAccessible::Install()
{
    // The static's initialiser runs once, however often Install is called.
    static const bool installed = [] {
        QAccessible::installFactory(TileListFactory);
        return true;
    }();
    (void)installed;
}

PhotoTileListAccessible::PhotoTileListAccessible(PhotoTileList* list) : QAccessibleWidget(list, QAccessible::List) {}

PhotoTileListAccessible::~PhotoTileListAccessible()
{
    // Tile items have no QObject whose end would remove them from Qt's cache, so they are deleted
    // here, and each takes its buttons along.
    for (const auto& [index, id] : tiles)
        QAccessible::deleteAccessibleInterface(id);
}

PhotoTileList* PhotoTileListAccessible::List() const { return static_cast<PhotoTileList*>(widget()); }

// The methods that count or number children all ask this, so a hidden header takes no place in any
// of them.
QWidget* PhotoTileListAccessible::ShowingHeader() const
{
    QWidget* const header = List()->Header();
    return header && header->isVisible() ? header : nullptr;
}

QList<QModelIndex> PhotoTileListAccessible::Tiles() const
{
    QList<QModelIndex> found;
    const QAbstractItemModel* const model = List()->model();
    if (!model)
        return found;
    // Walks the whole model, including tiles scrolled out of view. The header's row is left out
    // because the header widget stands for it: a header row and three photos give three tiles.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (!HeaderRowModel::IsHeader(index))
            found.append(index);
    }
    return found;
}

void PhotoTileListAccessible::ForgetGone() const
{
    const QAbstractItemModel* const model = List()->model();
    const auto gone = std::remove_if(tiles.begin(), tiles.end(), [model](const auto& tile) {
        // A removed row leaves its index invalid, but after a change of model an old index can
        // stay valid in the model it came from, hence the second test. With no model, every entry
        // goes.
        if (tile.first.isValid() && tile.first.model() == model)
            return false;
        QAccessible::deleteAccessibleInterface(tile.second);
        return true;
    });
    tiles.erase(gone, tiles.end());
}

QAccessibleInterface* PhotoTileListAccessible::TileInterface(const QModelIndex& index) const
{
    // Held indexes follow their rows, so a tile that moved gets its existing item back. The index
    // passed in must be valid, or it could match an entry whose row has gone.
    for (const auto& [held, id] : tiles)
        if (held == index)
            return QAccessible::accessibleInterface(id);
    auto* const tile = new TileAccessible(List(), index);
    tiles.append({QPersistentModelIndex(index), QAccessible::registerAccessibleInterface(tile)});
    return tile;
}

int PhotoTileListAccessible::childCount() const
{
    return (ShowingHeader() ? 1 : 0) + static_cast<int>(Tiles().size());
}

QAccessibleInterface* PhotoTileListAccessible::child(int index) const
{
    if (index < 0)
        return nullptr;
    // A showing header is child 0 and moves the tiles up by one: child(2) is then the second tile,
    // shown.at(1).
    if (QWidget* const header = ShowingHeader()) {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(header);
        --index;
    }
    // Dropping the entries of gone rows here keeps the store from piling up items as the list
    // changes.
    ForgetGone();
    const QList<QModelIndex> shown = Tiles();
    return index < shown.size() ? TileInterface(shown.at(index)) : nullptr;
}

int PhotoTileListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    QWidget* const header = ShowingHeader();
    // The header is recognised by its widget; tile items return a null object() and cannot match.
    if (header && child->object() == header)
        return 0;
    const int first = header ? 1 : 0;
    const QList<QModelIndex> shown = Tiles();
    for (const auto& [held, id] : tiles) {
        if (QAccessible::accessibleInterface(id) != child)
            continue;
        // The position is looked up afresh, since rows may have moved since the item was made.
        // With a showing header, the photo in model row 2 is at 1 among the tiles and so child 2.
        // A tile no longer in the model gives -1.
        const auto at = std::find(shown.cbegin(), shown.cend(), QModelIndex(held));
        return at == shown.cend() ? -1 : first + static_cast<int>(at - shown.cbegin());
    }
    return -1;
}

QAccessibleInterface* PhotoTileListAccessible::childAt(int x, int y) const
{
    const QPoint point = List()->viewport()->mapFromGlobal(QPoint(x, y));
    // The header is tested first, so a point on it gives the widget's own interface and not a
    // tile.
    if (QWidget* const header = ShowingHeader(); header && header->geometry().contains(point))
        return QAccessible::queryAccessibleInterface(header);
    const QModelIndex index = List()->indexAt(point);
    // The gaps between tiles, and the header's row while its widget is hidden, give null.
    return index.isValid() && !HeaderRowModel::IsHeader(index) ? TileInterface(index) : nullptr;
}

} // namespace Quorbel
