/*
 * Serves the followed hashtags as a flat list of shared rows: Reset swaps the whole list between
 * the model reset signals, while SetFollow writes the flag into the shared row object itself and
 * then announces just that index, so that attached views redraw it.
 */
#include "social/people/FollowingTagsModel.h"

#include "social/people/UserFollowingTags.h"

namespace Quorbel {

int FollowingTagsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant FollowingTagsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size() || role != ItemRole)
        return {};
    return QVariant::fromValue(rows.at(index.row()));
}

void FollowingTagsModel::Reset(Rows value)
{
    beginResetModel();
    rows = std::move(value);
    endResetModel();
}

bool FollowingTagsModel::SetFollow(const QString& tag, bool isFollow)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i)->title() == tag) {
            rows.at(i)->set_IsFollow(isFollow);
            emit dataChanged(index(i), index(i));
            return true;
        }
    }
    return false;
}

} // namespace Quorbel
