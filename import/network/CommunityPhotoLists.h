#pragma once

#include "api/lists/NetworkDataModel.h"

#include <QString>

#include <memory>

namespace Quorbel {
class Photo;
}

namespace Quorbel::Import {

// The two lists of community photos a picture can be taken from: the
// signed-in user's own photos and the photos others allowed to be reworked.
// The chooser and the import pages both show them, so both build them here
// and page alike: 30 photos a page by "limit" and "offset".
using CommunityPhotoList = Network::DataModel::NetworkDataModel<Photo>;

inline constexpr int CommunityPageSize = 30;

// The signed-in user's photos ("me").
std::shared_ptr<CommunityPhotoList> MakeMyPhotosList();

// The reworkable photos matching queryText; an empty text is sent as it
// stands and lists them all.
std::shared_ptr<CommunityPhotoList> MakeReworkableList(const QString& queryText);

} // namespace Quorbel::Import
