#pragma once

#include <QConcatenateTablesProxyModel>
#include <QPointer>

#include <memory>

namespace Quorbel {

// A tile list's model with one row before the photos that stands for the
// list's header: the header is laid out and scrolled as part of the list,
// so it goes away with the tiles instead of keeping the top of the page.
// The photos' model can be swapped; the header row stays, and paging asks
// the photos' model for its next page.
class HeaderRowModel final : public QConcatenateTablesProxyModel {
    Q_OBJECT

public:
    // True on the header row only.
    static constexpr int HeaderRole = Qt::UserRole + 100;

    explicit HeaderRowModel(QObject* parent = nullptr);
    ~HeaderRowModel() override;

    // None leaves the header alone in the list.
    void SetPhotos(QAbstractItemModel* photos);
    QAbstractItemModel* Photos() const { return photos; }

    static bool IsHeader(const QModelIndex& index) { return index.data(HeaderRole).toBool(); }
    // The row of index in the photos' model; -1 for the header or an index
    // of another model.
    int PhotoRow(const QModelIndex& index) const;
    QModelIndex PhotoIndex(int photoRow) const;

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    class Header;
    const std::unique_ptr<Header> header;
    QPointer<QAbstractItemModel> photos;
};

} // namespace Quorbel
