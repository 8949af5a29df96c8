#include "composition/draw/LayerCollection.h"

#include "composition/draw/DrawLayer.h"
#include "core/imaging/WriteableBitmap.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace Quorbel::Draw {

namespace {

// A layer's picture over the checks that mean "transparent", as the canvas
// shows it: an empty layer is seen as empty, not as the colour behind it.
// The same picture when selected: the list marks the selection around it.
QIcon Thumbnail(const QImage& picture)
{
    QPixmap shown(picture.size());
    QPainter painter(&shown);
    const int check = std::max(4, std::min(picture.width(), picture.height()) / 8);
    for (int y = 0; y < picture.height(); y += check)
        for (int x = 0; x < picture.width(); x += check)
            painter.fillRect(x, y, check, check, ((x + y) / check) % 2 ? QColor(0x9a, 0x9a, 0xa0) : QColor(0xd8, 0xd8, 0xdc));
    painter.drawImage(0, 0, picture);
    painter.end();
    QIcon icon;
    icon.addPixmap(shown, QIcon::Normal);
    icon.addPixmap(shown, QIcon::Selected);
    return icon;
}

} // namespace

LayerCollection::LayerCollection(QObject* parent) : QAbstractListModel(parent) {}

LayerCollection::~LayerCollection() = default;

int LayerCollection::IndexOf(const DrawLayer* layer) const
{
    const auto it = std::find_if(m_layers.begin(), m_layers.end(), [layer](const auto& l) { return l.get() == layer; });
    return it == m_layers.end() ? -1 : static_cast<int>(it - m_layers.begin());
}

void LayerCollection::Watch(const std::shared_ptr<DrawLayer>& layer)
{
    const auto refresh = [this, raw = layer.get()] {
        const int row = IndexOf(raw);
        if (row >= 0)
            emit dataChanged(index(row), index(row));
    };
    connect(layer.get(), &DrawLayer::TumbChanged, this, refresh);
    connect(layer.get(), &DrawLayer::VisibilityChanged, this, refresh);
}

void LayerCollection::Insert(int row, std::shared_ptr<DrawLayer> layer)
{
    row = std::clamp(row, 0, Count());
    beginInsertRows({}, row, row);
    m_layers.insert(m_layers.begin() + row, layer);
    endInsertRows();
    Watch(layer);
    emit CollectionChanged({ChangeKind::Add, row, -1, std::move(layer)});
}

void LayerCollection::RemoveAt(int row)
{
    if (row < 0 || row >= Count())
        return;
    beginRemoveRows({}, row, row);
    std::shared_ptr<DrawLayer> layer = m_layers[static_cast<std::size_t>(row)];
    m_layers.erase(m_layers.begin() + row);
    endRemoveRows();
    if (IndexOf(layer.get()) < 0)
        disconnect(layer.get(), nullptr, this, nullptr);
    emit CollectionChanged({ChangeKind::Remove, -1, row, std::move(layer)});
}

int LayerCollection::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant LayerCollection::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    const DrawLayer& layer = *At(index.row());
    switch (role) {
    case Qt::DecorationRole:
        if (layer.Tumb())
            return Thumbnail(layer.Tumb()->Picture());
        return {};
    case Qt::CheckStateRole:
        return layer.Visibility() ? Qt::Checked : Qt::Unchecked;
    case Qt::AccessibleTextRole:
        // The row shows the layer's picture alone: a screen reader says
        // which of the layers it is.
        return QString::number(index.row() + 1);
    default:
        return {};
    }
}

Qt::ItemFlags LayerCollection::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable;
}

bool LayerCollection::setData(const QModelIndex& index, const QVariant&, int role)
{
    if (!index.isValid() || index.row() >= Count() || role != Qt::CheckStateRole)
        return false;
    emit VisibilityClicked(index.row());
    return true;
}

bool LayerCollection::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                               const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1 || sourceRow < 0 ||
        sourceRow >= Count() || destinationChild < 0 || destinationChild > Count())
        return false;
    // The destination counts the row being moved while it is still in place.
    const int target = destinationChild > sourceRow ? destinationChild - 1 : destinationChild;
    if (target == sourceRow)
        return false;
    // The list sees one move, so its selection and current row stay on the
    // moved layer; whoever follows the collection still sees the row leave
    // and arrive.
    if (!beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild))
        return false;
    std::shared_ptr<DrawLayer> layer = At(sourceRow);
    m_layers.erase(m_layers.begin() + sourceRow);
    m_layers.insert(m_layers.begin() + target, layer);
    endMoveRows();
    emit CollectionChanged({ChangeKind::Remove, -1, sourceRow, layer});
    emit CollectionChanged({ChangeKind::Add, target, -1, std::move(layer)});
    return true;
}

} // namespace Quorbel::Draw
