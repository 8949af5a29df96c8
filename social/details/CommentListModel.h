#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace Quorbel {

class CommentItem;

// The comments the details popup shows, oldest first: those loaded from the
// service so far, with the ones sent from here added and the ones deleted
// from here taken out. Loading another page rebuilds the list from all loaded
// pages, and the comments sent and deleted meanwhile keep their place in it.
class CommentListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using Comment = std::shared_ptr<CommentItem>;
    static constexpr int ItemRole = Qt::UserRole + 1;

    explicit CommentListModel(QObject* parent = nullptr);
    ~CommentListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Shows the loaded comments (in any order) with the sent ones, sorted by
    // their creation time; equal times keep the order given.
    void SetLoaded(const QList<Comment>& loaded);
    // Appends a comment sent from here and keeps it across later loads.
    void AddSent(Comment comment);
    // Takes a comment out now and out of every later load.
    void Remove(const Comment& comment);
    void Clear();

    const QList<Comment>& Items() const { return shown; }
    Comment At(int row) const { return shown.value(row); }

private:
    QList<Comment> loaded;
    QList<Comment> sent;
    QSet<QString> deleted;
    QList<Comment> shown;
};

} // namespace Quorbel
