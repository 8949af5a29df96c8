#pragma once

#include <QAbstractListModel>
#include <QList>

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorbel::Resources {
class Detail;
}

namespace Quorbel::Controls {

// The collage templates of the chooser's template list, each shown by its
// preview (Detail::CollageImage), which the list follows as it is redrawn.
// The view reads a preview only while painting it, so a redraw in place
// finds the preview's pixels unshared. A template with fewer cells than the
// pictures chosen is shown but cannot be chosen.
class CollageDetailsModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using Details = QList<std::shared_ptr<Resources::Detail>>;

    explicit CollageDetailsModel(QObject* parent = nullptr);
    ~CollageDetailsModel() override;

    const Details& Items() const { return m_details; }
    void SetDetails(Details details);
    // The number of pictures chosen, which a template must have cells for.
    void SetChosenCount(int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void Unsubscribe();
    void PreviewChanged(const Resources::Detail* detail);

    Details m_details;
    std::vector<std::uint64_t> m_subscriptions;
    int m_chosenCount = 0;
};

} // namespace Quorbel::Controls
