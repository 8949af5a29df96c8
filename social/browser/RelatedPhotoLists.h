#pragma once

#include "api/lists/NetworkDataModel.h"

#include <memory>

namespace Quorbel {

class Photo;

// The three lists of the browser's related section for one photo: similar
// photos, remixes (paged) and sources. Remixes and sources whose count the
// photo gives as 0 (or not at all) are not asked for: that list stays null and
// its grid shows nothing.
class RelatedPhotoLists {
public:
    using Model = Network::DataModel::NetworkDataModel<Photo>;
    static constexpr int RemixPageSize = 30;

    explicit RelatedPhotoLists(const Photo& photo);
    ~RelatedPhotoLists();

    Model* SimilarPhotos() const { return similar.get(); }
    Model* RemixedPhotos() const { return remixed.get(); }
    Model* SourcePhotos() const { return sources.get(); }
    // Stops every request under way; the lists stay as loaded.
    void Cancel();

private:
    std::unique_ptr<Model> similar;
    std::unique_ptr<Model> remixed;
    std::unique_ptr<Model> sources;
};

} // namespace Quorbel
