#pragma once

#include "api/records/community/BannerData.h"

#include <QList>
#include <QObject>

#include <memory>

namespace Quorbel {

// The banners a carousel shows, shared with whoever supplied them: the
// carousel extends and rotates this list in place.
class BannerCollection final : public QObject {
    Q_OBJECT

public:
    using Item = std::shared_ptr<BannerData>;

    BannerCollection() = default;
    explicit BannerCollection(QList<Item> items) : m_items(std::move(items)) {}

    int Count() const { return static_cast<int>(m_items.size()); }
    const Item& At(int index) const { return m_items.at(index); }
    const QList<Item>& Items() const { return m_items; }

    void Append(Item item) { Insert(Count(), std::move(item)); }
    void Insert(int index, Item item);
    void RemoveAt(int index);

signals:
    void Inserted(int index);
    void Removed(int index);

private:
    QList<Item> m_items;
};

} // namespace Quorbel
