#pragma once

#include "composition/text/FontCollection.h"
#include "core/files/WFile.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Quorbel::Resources {
class FontDetail;
class ShopCategory;
} // namespace Quorbel::Resources

namespace Quorbel::Text {

// The fonts of an installed shop package as a font group. Each font file of
// the package is copied into the temporary folder (the drawing layer loads
// fonts from plain files), named after the package and the entry, cut to a
// bare file name so that a downloaded name such as "../x.ttf" cannot reach
// outside the folder; a copy made before is replaced. A font whose entry does
// not read is left out; the others keep the family name at their own index
// of the package's real-name list.
class ShopFonts {
public:
    // Reads one font entry of the package: the file, or none.
    using ReadEntry = std::function<QCoro::Task<std::optional<IO::WFile>>(std::shared_ptr<const Resources::FontDetail>)>;

    ShopFonts() = delete;

    static QCoro::Task<FontCollection> Read(std::shared_ptr<const Resources::ShopCategory> category, ReadEntry read);
    // Where the copy of a package's entry goes; empty when the names leave no file name.
    static QString CopyPath(const QString& packageName, const QString& entryName);
};

} // namespace Quorbel::Text
