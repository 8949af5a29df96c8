#pragma once

#include "resources/LensFlareDetail.h"
#include "resources/LensFlareDetailData.h"
#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "editor/sprites/ILensFlare.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <utility>

namespace Quorbel::Editor::Effects {

// Reads lens-flare packages: "info.json" holds the definition, and component
// n (from 1) is the entry "n.svg" when its type is "vector", else "n.jpg".
// Entries come only through the shop's package reader, which checks their
// names and hands out copies from its own cache. A package of the program's
// own ("ms-appx:///") is read where it lies; any other must be in the shop
// downloader's cache.
class LensFlareManager : public ILensFlareSource {
public:
    using FlarePackage = std::pair<std::shared_ptr<Resources::LensFlareDetail>, IO::WFile>;

    static LensFlareManager& Instance();

    // The definition in the package's "info.json".
    QCoro::Task<Resources::LensFlareDetailData> GetLensFlareAsync(FlarePackage package, CancellationToken token);
    // The item with its definition in Data and the component files
    // extracted, one after the other, in component order.
    QCoro::Task<std::shared_ptr<Resources::LensFlareDetail>> GetLensFlareDetailAsync(FlarePackage package,
                                                                                   CancellationToken token);
    // The package entry itemId of data's package. Fails when data names no
    // package, the package is not on the device or has no such entry.
    QCoro::Task<IO::WFile> GetSvgStreamAsync(Resources::LensFlareDetailData data, QString itemId,
                                             CancellationToken token);
    // Where the package of the flare id is downloaded from; the id is
    // percent-encoded, so it stays one part of the path.
    static QString DownloadUri(const QString& id);
    // Completes at once with no file.
    static QCoro::Task<std::optional<IO::WFile>> GetLensFlare();

    QCoro::Task<std::shared_ptr<ILensFlare>> FromChooserResultAsync(Resources::DetailArgsPtr result) override;

private:
    // The package file behind a package address.
    static QCoro::Task<IO::WFile> PackageFileAsync(QString resourceUrl);
};

} // namespace Quorbel::Editor::Effects
