#pragma once

#include <QString>

#include <memory>

namespace Quorbel {

class Photo;

// Which items of a feed card's "more" menu a photo offers, for the user
// signed in (an empty id when nobody is): the owner edits and deletes, the
// others repost and report, stickers and private photos go into no
// collection, and a photo without an owner offers its link only.
struct CardMenu {
    bool Share = false;
    bool Repost = false;
    bool AddToCollection = false;
    bool EditDetails = false;
    bool Delete = false;
    bool Report = false;
    bool CopyLink = true;
    // The repost item's text: "Un-Repost" for another user's photo the user
    // has reposted, else "Repost".
    QString RepostText;

    static CardMenu For(const Photo* photo, const QString& signedInUserId);
};

} // namespace Quorbel
