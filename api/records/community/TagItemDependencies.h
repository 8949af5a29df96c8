/*
 * Holds one shared photo list for bindings; the setter stores it before raising PhotosDependency
 * and compares nothing, so setting the same list again notifies again.
 */
#pragma once

#include "api/records/common/RecordJson.h"
#include "core/events/NotifyPropertyChanged.h"

namespace Quorbel {

class Photo;

// Republishes a hashtag entry's sample photos for bindings.
class TagItemDependencies : public NotifyPropertyChanged {
public:
    const Records::SharedList<Photo>& PhotosDependency() const { return photos; }
    void set_PhotosDependency(Records::SharedList<Photo> value)
    {
        photos = std::move(value);
        OnPropertyChanged(QStringLiteral("PhotosDependency"));
    }

private:
    Records::SharedList<Photo> photos;
};

} // namespace Quorbel
