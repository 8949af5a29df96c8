#pragma once

#include "social/browser/ThumbnailCache.h"

#include <QCache>
#include <QFont>
#include <QRect>
#include <QStyledItemDelegate>

#include <memory>

class QAbstractItemView;

namespace Quorbel {

class CommentItem;
class RichText;
class RowDirection;
class SimpleUser;
class StasheryItem;

// Draws the rows of the details popup's list: users (who liked, who
// reposted) with their follow button, comments with their author and text or
// picture, and collections with their first pictures. The row parts a tap can
// hit are given by the rectangle functions, which the popup uses to tell the
// taps apart. In a right-to-left list the rows are mirrored: the picture at
// the right, the Follow button at the left.
class DetailsRowDelegate : public QStyledItemDelegate {
public:
    enum class Kind { User, Comment, Collection };

    static constexpr int Margin = 8;
    static constexpr int AvatarSize = 40;
    static constexpr int PictureSize = 120;
    static constexpr int CollectionThumbs = 3;

    explicit DetailsRowDelegate(QAbstractItemView* view);
    ~DetailsRowDelegate() override;

    Kind RowKind() const { return kind; }
    void SetKind(Kind value) { kind = value; }

    static QRect AvatarRect(const QRect& row, Qt::LayoutDirection direction);
    // The author's or user's name line.
    static QRect NameRect(const QRect& row, Qt::LayoutDirection direction);
    static QRect FollowRect(const QRect& row, Qt::LayoutDirection direction);
    // Below the author line: the comment's text or picture.
    static QRect BodyRect(const QRect& row, Qt::LayoutDirection direction);

    // Picture comments show their picture only from a web address.
    static bool ShowsPicture(const CommentItem& comment);

    static std::shared_ptr<SimpleUser> UserAt(const QModelIndex& index);
    static std::shared_ptr<CommentItem> CommentAt(const QModelIndex& index);
    static std::shared_ptr<StasheryItem> CollectionAt(const QModelIndex& index);

    // The link of a text comment under a point of its row (view
    // coordinates), or nothing; OpenLink does what a tap on it does: a #tag
    // opens the tag's page, an @name the profile, a web link the browser.
    QString CommentLinkAt(const QModelIndex& index, const QRect& row, QPoint at) const;
    void OpenLink(const QString& link) const;
    // The text control a comment is laid out and drawn with, at the width
    // of the row's text.
    const RichText& CommentText(const CommentItem& comment) const;

    // The picture shown for an address once loaded (asked for on first use).
    QPixmap Picture(const QString& address, int size) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void PaintUser(QPainter* painter, const RowDirection& row, const SimpleUser& user) const;
    void PaintComment(QPainter* painter, const RowDirection& row, const CommentItem& comment) const;
    void PaintCollection(QPainter* painter, const RowDirection& row, const StasheryItem& collection) const;
    void PaintAvatar(QPainter* painter, const RowDirection& row, const SimpleUser* user) const;
    int TextWidth() const;
    int CommentTextHeight(const CommentItem& comment) const;

    QAbstractItemView* const view;
    // Never shown: comments are drawn from its layout. Other users' text
    // goes in as characters, with its tags, names and links live.
    RichText* const commentText;
    Kind kind = Kind::User;
    mutable ThumbnailCache pictures;
    // The laid-out heights of comments by id, at the width and font they were
    // laid out for: a list lays every row out again when rows come in, and
    // laying out a comment's text is the costly part.
    struct TextHeight {
        QString Text;
        int Width = 0;
        int Height = 0;
    };
    static constexpr int HeightsKept = 20000;
    mutable QCache<QString, TextHeight> heights{HeightsKept};
    mutable QFont heightsFont;
    mutable bool heightsRightToLeft = false;
};

} // namespace Quorbel
