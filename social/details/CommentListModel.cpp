#include "social/details/CommentListModel.h"

#include "api/records/community/CommentItem.h"

#include <algorithm>

namespace Quorbel {

CommentListModel::CommentListModel(QObject* parent) : QAbstractListModel(parent) {}

CommentListModel::~CommentListModel() = default;

int CommentListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown.size());
}

QVariant CommentListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown.size())
        return {};
    // The delegate draws the row; a screen reader reads the comment's words.
    if (role == Qt::AccessibleTextRole)
        return shown.at(index.row()) ? shown.at(index.row())->text : QString();
    if (role != ItemRole)
        return {};
    return QVariant::fromValue(shown.at(index.row()));
}

void CommentListModel::SetLoaded(const QList<Comment>& value)
{
    loaded = value;
    QList<Comment> all;
    QSet<QString> ids;
    // A sent comment that a later page brings again is shown once, as loaded.
    for (const QList<Comment>* part : {&loaded, &sent}) {
        for (const Comment& comment : *part) {
            if (!comment || deleted.contains(comment->id) || (!comment->id.isEmpty() && ids.contains(comment->id)))
                continue;
            ids.insert(comment->id);
            all.append(comment);
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const Comment& a, const Comment& b) {
        return a->createdTime() < b->createdTime();
    });
    beginResetModel();
    shown = std::move(all);
    endResetModel();
}

void CommentListModel::AddSent(Comment comment)
{
    if (!comment)
        return;
    sent.append(comment);
    const int row = static_cast<int>(shown.size());
    beginInsertRows(QModelIndex(), row, row);
    shown.append(std::move(comment));
    endInsertRows();
}

void CommentListModel::Remove(const Comment& comment)
{
    if (!comment)
        return;
    if (!comment->id.isEmpty())
        deleted.insert(comment->id);
    sent.removeAll(comment);
    const auto row = shown.indexOf(comment);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
    shown.removeAt(row);
    endRemoveRows();
}

void CommentListModel::Clear()
{
    beginResetModel();
    loaded.clear();
    sent.clear();
    deleted.clear();
    shown.clear();
    endResetModel();
}

} // namespace Quorbel
