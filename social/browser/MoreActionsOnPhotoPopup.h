#pragma once

#include <QMenu>

namespace Quorbel {

class Photo;

// The browser's more-actions menu over one photo. Which entries show depends
// on whose photo it is, whether it is a sticker, public, or shown from one of
// the user's collections; a photo without an owner offers only its link.
class MoreActionsOnPhotoPopup : public QMenu {
    Q_OBJECT

public:
    struct Context {
        // The signed-in user's id; empty when nobody is signed in, so that no
        // photo is one's own.
        QString signedInUserId;
        // The collection the browser shows; empty when not opened from one.
        QString stasheryId;
        // Whether sharing and editing the published details can be offered.
        bool canShare = false;
        bool canEditDetails = false;
    };

    explicit MoreActionsOnPhotoPopup(QWidget* parent = nullptr);

    static bool IsOwnPhoto(const Photo& photo, const QString& signedInUserId);
    // Shows the entries the photo takes (and the repost entry's text).
    void SetEntries(const Photo* photo, const Context& context);
    // The texts of the entries shown, top to bottom.
    QStringList ShownEntries() const;

    QAction* const shareItem;
    QAction* const repostItem;
    QAction* const addToStasheryItem;
    QAction* const removeFromStashery;
    QAction* const editDetailItem;
    QAction* const deleteItem;
    QAction* const reportItem;
    QAction* const copyURLItem;
};

} // namespace Quorbel
