#pragma once

#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace Quorbel {
struct HttpAnswer;
}

namespace Quorbel::Import::CloudPageRules {

// The smallest tile side of the cloud pages' grids.
inline constexpr double MinItemSize = 140.0;

// The tile side for a grid of the given width: as many columns of at least
// minItemSize as fit between 4-pixel gaps; a grid too narrow for two columns
// shows one tile of the grid's width less its margins.
double ItemSizeFor(double width, double minItemSize = MinItemSize);

// A folder's path shown by its last segment: the text after the last "/",
// the whole text without one; nothing gives an empty text.
QString FolderName(const QVariant& value);
// The converter the item templates show folder paths through; one object for
// every read.
const std::function<QVariant(const QVariant&)>& FolderNameConverter();

// The name an upload is offered under before the user types one: the time
// in whole Unix seconds followed by "_uploadimage".
QString ProposedUploadName(const QDateTime& now = QDateTime::currentDateTimeUtc());

// What the cloud pages are opened with: "IsUpload" (upload mode), "File" (a
// file parameter, the picture to upload) and "DesinationPipe" (the name of
// the pipe of WFile a chosen picture goes into).
struct Parameters {
    bool isUpload = false;
    IO::WFile file;
    std::optional<IO::Pipe<IO::WFile>> pipe;
};
Parameters ReadParameters(const QVariantMap& state);

// "post_success" in the current language, or the English text: what a
// finished upload tells the user.
QString PostSuccessText();

// Why an upload's answer does not say that the picture was stored, in the
// words of the failure mapping: a status outside 200 to 299, or a body that
// is not JSON (a proxy's page, say: whether the picture arrived is unknown,
// so the user may send it again). None for a stored picture.
std::optional<QString> UploadFailureText(const HttpAnswer& answer);

} // namespace Quorbel::Import::CloudPageRules
