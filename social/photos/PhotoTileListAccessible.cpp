#include "social/photos/PhotoTileListAccessible.h"

#include "api/lists/ItemAccessibleName.h"
#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"
#include "social/photos/HeaderRowModel.h"
#include "social/photos/PhotoTileList.h"

#include <QPointer>

#include <algorithm>

namespace Quorbel {

namespace {

// One tile: what the list paints in one cell of its model.
class TileAccessible final : public QAccessibleInterface {
public:
    TileAccessible(PhotoTileList* list, const QModelIndex& index) : list(list), index(index) {}

    bool isValid() const override { return list && index.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list ? list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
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
        if (photo)
            return ItemAccessibleName(*photo, Place() - 1);
        if (const std::optional<PhotoTileList::OtherTile> other = list->OtherTileAt(index))
            return other->Title;
        return index.data(Qt::AccessibleTextRole).toString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect cell = list->visualRect(index);
        return QRect(list->viewport()->mapToGlobal(cell.topLeft()), cell.size());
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
        return state;
    }

private:
    // The tile's place among the tiles, from 1; the header's row is none.
    int Place() const
    {
        const bool headed = HeaderRowModel::IsHeader(index.model()->index(0, 0));
        return index.row() + (headed ? 0 : 1);
    }

    QPointer<PhotoTileList> list;
    QPersistentModelIndex index;
};

QAccessibleInterface* TileListFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(PhotoTileList::staticMetaObject.className()))
        return nullptr;
    auto* const list = qobject_cast<PhotoTileList*>(object);
    return list ? new PhotoTileListAccessible(list) : nullptr;
}

} // namespace

void PhotoTileListAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(TileListFactory);
        return true;
    }();
    (void)installed;
}

PhotoTileListAccessible::PhotoTileListAccessible(PhotoTileList* list) : QAccessibleWidget(list, QAccessible::List) {}

PhotoTileListAccessible::~PhotoTileListAccessible()
{
    for (const auto& [index, id] : tiles)
        QAccessible::deleteAccessibleInterface(id);
}

PhotoTileList* PhotoTileListAccessible::List() const { return static_cast<PhotoTileList*>(widget()); }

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
        if (tile.first.isValid() && tile.first.model() == model)
            return false;
        QAccessible::deleteAccessibleInterface(tile.second);
        return true;
    });
    tiles.erase(gone, tiles.end());
}

QAccessibleInterface* PhotoTileListAccessible::TileInterface(const QModelIndex& index) const
{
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
    if (QWidget* const header = ShowingHeader()) {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(header);
        --index;
    }
    ForgetGone();
    const QList<QModelIndex> shown = Tiles();
    return index < shown.size() ? TileInterface(shown.at(index)) : nullptr;
}

int PhotoTileListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    QWidget* const header = ShowingHeader();
    if (header && child->object() == header)
        return 0;
    const int first = header ? 1 : 0;
    const QList<QModelIndex> shown = Tiles();
    for (const auto& [held, id] : tiles) {
        if (QAccessible::accessibleInterface(id) != child)
            continue;
        const auto at = std::find(shown.cbegin(), shown.cend(), QModelIndex(held));
        return at == shown.cend() ? -1 : first + static_cast<int>(at - shown.cbegin());
    }
    return -1;
}

QAccessibleInterface* PhotoTileListAccessible::childAt(int x, int y) const
{
    const QPoint point = List()->viewport()->mapFromGlobal(QPoint(x, y));
    if (QWidget* const header = ShowingHeader(); header && header->geometry().contains(point))
        return QAccessible::queryAccessibleInterface(header);
    const QModelIndex index = List()->indexAt(point);
    return index.isValid() && !HeaderRowModel::IsHeader(index) ? TileInterface(index) : nullptr;
}

} // namespace Quorbel
