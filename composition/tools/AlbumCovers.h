#pragma once

#include <QImage>

namespace Quorbel::Resources::Tools {

// The stand-ins of the outside photo choosers: the cover of an album whose
// cover cannot be read, and the tile of an album that has none. Square, on
// the chooser's dark ground.
QImage DrawDefaultAlbumCover(int pixels);
QImage DrawEmptyAlbum(int pixels);

} // namespace Quorbel::Resources::Tools
