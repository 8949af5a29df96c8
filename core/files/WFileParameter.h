#pragma once

#include "core/files/WFile.h"

#include <QVariant>

namespace Quorbel::IO {

// A file as pages pass it to each other in navigation parameters: a plain
// dictionary {FilePath, OriginSources, IsSticker} (and Folder, FolderReadOnly
// for a file of an explicit folder), so that the frame can keep it with the
// saved page state.
class WFileParameter {
public:
    WFileParameter() = delete;

    static QVariant ToParameter(const WFile& file);
    // Takes that dictionary, or a bare path; anything else throws
    // std::invalid_argument.
    static WFile FromParameter(const QVariant& value);
};

} // namespace Quorbel::IO
