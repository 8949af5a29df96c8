#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace Quorbel {

class CommentItem;

// The comments the details popup shows, oldest first: those loaded from the
// service so far, with the ones sent from here added and the ones deleted
// from here taken out. Another page of the same list puts only its own
// comments in place (rows inserted, the others untouched), so a page costs
// what it brings however long the list has grown; the comments sent and
// deleted meanwhile keep their place.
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
    // their creation time; equal times keep the order given, loaded ones
    // before sent ones. A list that goes on from the one shown adds its new
    // comments; any other list replaces the rows.
    void SetLoaded(const QList<Comment>& loaded);
    // Appends a comment sent from here and keeps it across later loads.
    void AddSent(Comment comment);
    // Takes a comment out now and out of every later load.
    void Remove(const Comment& comment);
    void Clear();

    const QList<Comment>& Items() const { return shown; }
    Comment At(int row) const { return shown.value(row); }

private:
    struct Key {
        QDateTime Time;
        bool Sent = false;
        bool operator<(const Key& other) const
        {
            return Time < other.Time || (Time == other.Time && !Sent && other.Sent);
        }
    };
    Key KeyOf(const Comment& comment) const;
    void Rebuild();
    void Append(const Comment& comment);

    QList<Comment> loaded;
    QSet<QString> loadedIds;
    QSet<const CommentItem*> sentItems;
    QList<Comment> sent;
    QSet<QString> deleted;
    QList<Comment> shown;
};

} // namespace Quorbel
