#pragma once

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel {

class Photo;

// The list a photo browser pages through: a page's own list model (which
// then loads its further pages as the browser nears its end, so the page's
// grid grows with it) or a plain list, down to one photo.
class PhotoDataSource {
public:
    virtual ~PhotoDataSource() = default;

    virtual int Count() const = 0;
    // Null outside 0 … Count − 1.
    virtual std::shared_ptr<Photo> At(int index) const = 0;
    // Photos compare by their identifier; −1 when the list does not hold it.
    int IndexOf(const std::shared_ptr<Photo>& photo) const;
    bool Contains(const std::shared_ptr<Photo>& photo) const { return IndexOf(photo) >= 0; }

    // Whether a further page may follow the loaded photos.
    virtual bool HasNextPage() const { return false; }
    // Loads the next page; a list without pages has nothing to load.
    virtual QCoro::Task<void> LoadNextPageAsync();
    // Takes a photo out of the list (after it was deleted, say); false when
    // the list does not hold it or cannot change.
    virtual bool Remove(const std::shared_ptr<Photo>&) { return false; }
};

} // namespace Quorbel
