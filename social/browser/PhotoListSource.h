#pragma once

#include "social/browser/PhotoDataSource.h"

#include <QList>

namespace Quorbel {

// A fixed list of photos, such as the one photo a feed card opens.
class PhotoListSource : public PhotoDataSource {
public:
    explicit PhotoListSource(QList<std::shared_ptr<Photo>> photos) : photos(std::move(photos)) {}

    int Count() const override { return static_cast<int>(photos.size()); }
    std::shared_ptr<Photo> At(int index) const override
    {
        return index >= 0 && index < photos.size() ? photos.at(index) : nullptr;
    }
    bool Remove(const std::shared_ptr<Photo>& photo) override
    {
        const int index = IndexOf(photo);
        if (index < 0)
            return false;
        photos.removeAt(index);
        return true;
    }

private:
    QList<std::shared_ptr<Photo>> photos;
};

} // namespace Quorbel
