#pragma once

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <memory>

namespace Quorbel {

class Photo;
class StasheryItem;
class ToStasheryControl;

// The signed-in user's collections as a photo's add-to-collection action
// needs them: loaded once, then kept, and narrowed to those that can take a
// photo (writable, not holding it yet).
class UserCollections {
public:
    using Collections = std::shared_ptr<QList<std::shared_ptr<StasheryItem>>>;

    UserCollections();
    ~UserCollections();

    // True once the collections are here; false when nobody is signed in or
    // the load failed, which it says.
    QCoro::Task<bool> Load();
    const Collections& Items() const { return *items; }
    void Set(Collections value) { *items = std::move(value); }

    // A new list of the collections that can take the photo, in their order.
    static Collections CanTake(const QList<std::shared_ptr<StasheryItem>>& collections, const Photo& photo);
    // The add-to-collection control over the offered collections, shown over
    // the root grid (full screen on a phone). added runs when the photo went
    // into a collection, closed when the control closes.
    static ToStasheryControl* ShowControl(Collections offered, std::shared_ptr<Photo> photo,
                                          std::function<void()> added, std::function<void()> closed);

private:
    // Shared with a load under way, which may outlive this object.
    std::shared_ptr<Collections> items;
};

} // namespace Quorbel
