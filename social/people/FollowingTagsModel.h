#pragma once

#include <QAbstractListModel>

#include <memory>

namespace Quorbel {

class UserFollowingTags;

// The followed-hashtag rows of the following page; the item role gives each
// row. A row whose follow flag changes is repainted.
class FollowingTagsModel final : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int ItemRole = Qt::UserRole + 1;
    using Rows = QList<std::shared_ptr<UserFollowingTags>>;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const Rows& Items() const { return rows; }
    void Reset(Rows value);
    // Sets the flag of the first row titled exactly tag; answers whether one was.
    bool SetFollow(const QString& tag, bool isFollow);

private:
    Rows rows;
};

} // namespace Quorbel
