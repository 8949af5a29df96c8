#include "social/photos/HeaderRowModel.h"

#include <QAbstractListModel>

namespace Quorbel {

class HeaderRowModel::Header final : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return index.isValid() && role == HeaderRole ? QVariant(true) : QVariant();
    }
    // Nothing to select or click: the header's own widgets take the input.
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::NoItemFlags; }
};

HeaderRowModel::HeaderRowModel(QObject* parent) : QConcatenateTablesProxyModel(parent), header(std::make_unique<Header>())
{
    addSourceModel(header.get());
}

HeaderRowModel::~HeaderRowModel()
{
    SetPhotos(nullptr);
    removeSourceModel(header.get());
}

void HeaderRowModel::SetPhotos(QAbstractItemModel* value)
{
    if (value == photos)
        return;
    if (photos)
        removeSourceModel(photos);
    photos = value;
    if (photos)
        addSourceModel(photos);
}

int HeaderRowModel::PhotoRow(const QModelIndex& index) const
{
    if (!photos || index.model() != this)
        return -1;
    const QModelIndex source = mapToSource(index);
    return source.model() == photos ? source.row() : -1;
}

QModelIndex HeaderRowModel::PhotoIndex(int photoRow) const
{
    return photos ? mapFromSource(photos->index(photoRow, 0)) : QModelIndex();
}

bool HeaderRowModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && photos && photos->canFetchMore({});
}

void HeaderRowModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid() && photos)
        photos->fetchMore({});
}

} // namespace Quorbel
