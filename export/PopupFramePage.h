#pragma once

#include <QString>
#include <QVariantMap>

namespace Quorbel {

// Opens a page of the given registered type in a new frame on the root, above
// every popup; false, with no frame left behind, when the type is not
// registered or the navigation did not happen.
bool OpenPageInPopupFrame(const QString& pageType, const QVariantMap& parameters);

} // namespace Quorbel
