#pragma once

#include <QList>
#include <QSize>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel {

class Photo;
class StasheryItem;

// The signed-in user's collections as the feed's add-to-collection action
// offers them. They are asked of the service once per page ("id" = "me");
// each photo is offered a narrowed copy (no read-only collection, none that
// already holds the photo), while the whole list stays, so a collection left
// out for one photo is offered again for the next. A collection the user
// creates in the add control joins the whole list.
class CardCollections {
public:
    using Collections = QList<std::shared_ptr<StasheryItem>>;

    // The collections, from the service the first time; nothing when they
    // could not be read (the failure was shown to the user).
    QCoro::Task<std::optional<Collections>> LoadAsync();
    bool IsLoaded() const { return loaded; }
    const Collections& All() const { return all; }

    Collections Offered(const Photo& photo) const;
    void Created(std::shared_ptr<StasheryItem> collection);

    // The add control on a page of this size: at most 480 by 720.
    static QSize ControlSize(QSize page);
    // An add that went through: the photo is in one collection more (an
    // unknown count stays unknown).
    static void Added(Photo& photo);

private:
    Collections all;
    bool loaded = false;
};

} // namespace Quorbel
