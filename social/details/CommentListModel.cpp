/*
 * Merges loaded comments with those sent from here, leaves out those deleted from here, and shows
 * the result as rows. SetLoaded chooses between Append, which places new comments one at a time,
 * and Rebuild, which resets the model; both drop null, deleted and repeated comments. Views read
 * shown, so it may change only between the matching begin and end calls.
 */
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
    const qsizetype before = loaded.size();
    // The old list must be an exact prefix of the new one, compared by pointer. After A B, the
    // list A B C appends C, while A C, or the same comments in new objects, rebuilds. A first load
    // has an empty prefix and so appends.
    const bool goesOn = value.size() >= before && std::equal(loaded.cbegin(), loaded.cend(), value.cbegin());
    loaded = value;
    if (!goesOn) {
        Rebuild();
        return;
    }
    for (qsizetype i = before; i < loaded.size(); ++i)
        Append(loaded.at(i));
}

// This dereferences the comment, so shown must not hold null; Rebuild, Append and AddSent each
// drop null beforehand.
CommentListModel::Key CommentListModel::KeyOf(const Comment& comment) const
{
    return {comment->createdTime(), sentItems.contains(comment.get())};
}

void CommentListModel::Rebuild()
{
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
        // Taken after the loaded part and before the sent one: with sent ids in it, Append would
        // discard the service's copy of a sent comment.
        if (part == &loaded)
            loadedIds = ids;
    }
    // The sort must be stable: equal times then keep loaded before sent, the same order Key gives
    // in Append.
    std::stable_sort(all.begin(), all.end(), [](const Comment& a, const Comment& b) {
        return a->createdTime() < b->createdTime();
    });
    beginResetModel();
    shown = std::move(all);
    endResetModel();
}

void CommentListModel::Append(const Comment& comment)
{
    if (!comment || deleted.contains(comment->id) || (!comment->id.isEmpty() && loadedIds.contains(comment->id)))
        return;
    loadedIds.insert(comment->id);
    // The service's copy of a comment sent from here takes the sent one's place.
    for (const Comment& own : sent) {
        if (comment->id.isEmpty() || !own || own->id != comment->id)
            continue;
        // Only the row goes. The comment stays in sent, so a replacing list that lacks its id
        // shows it again.
        if (const auto row = shown.indexOf(own); row >= 0) {
            beginRemoveRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
            shown.removeAt(row);
            endRemoveRows();
        }
    }
    const Key key = KeyOf(comment);
    // Finds the first row with a greater key. With a loaded and a sent comment both at 10:00,
    // another loaded one at 10:00 goes in at row 1, between them.
    const auto place = std::upper_bound(shown.cbegin(), shown.cend(), key,
                                        [this](const Key& wanted, const Comment& held) { return wanted < KeyOf(held); });
    const int row = static_cast<int>(place - shown.cbegin());
    beginInsertRows(QModelIndex(), row, row);
    shown.insert(row, comment);
    endInsertRows();
}

void CommentListModel::AddSent(Comment comment)
{
    if (!comment)
        return;
    sent.append(comment);
    // The raw pointer stays valid because sent owns the comment, so both must be emptied together.
    sentItems.insert(comment.get());
    const int row = static_cast<int>(shown.size());
    beginInsertRows(QModelIndex(), row, row);
    shown.append(std::move(comment));
    endInsertRows();
}

void CommentListModel::Remove(const Comment& comment)
{
    if (!comment)
        return;
    // Remembered by id, since a later load may bring the comment as a new object; one without an
    // id cannot be recognised again.
    if (!comment->id.isEmpty())
        deleted.insert(comment->id);
    sent.removeAll(comment);
    sentItems.remove(comment.get());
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
    loadedIds.clear();
    sent.clear();
    sentItems.clear();
    // Deletions are forgotten too, so a later load shows such a comment again if the service still
    // lists it.
    deleted.clear();
    shown.clear();
    endResetModel();
}

} // namespace Quorbel
