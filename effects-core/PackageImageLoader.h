#pragma once
// Pictures of the program's own package ("ms-appx:///") as raw pixels for the
// effects engine: the overlay textures that some effects blend in and the
// effect cursor. Every picture goes through the program's one decoder, so the
// bytes are blue, green, red, alpha (straight), rows packed.
#include "effects-core/Parametrs.h"

#include <QPointF>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <vector>

namespace Quorbel::Editor::Effects {

// A decoded package picture: width x height x 4 bytes.
struct PackageImage {
    std::vector<uint8_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
};

class PackageImageLoader {
public:
    // Where the overlay textures lie; an effect names them by file name.
    static inline const QString OverlayFolder = QStringLiteral("ms-appx:///Assets/overlays/");

    // "ms-appx:///Assets/overlays/" followed by each name, in order.
    static std::vector<QString> OverlayPaths(const std::vector<QString>& fileNames);

    // Reads and decodes one package picture on the calling thread (a worker
    // run calls this). Throws std::invalid_argument for an address outside
    // the package, IO::FileNotFoundException for a missing file and
    // Imaging::ImageDecodeException for data that does not decode or that
    // gives a picture without pixels.
    static PackageImage ReadImage(const QString& path);

    // The overlays of paths, in order, on the calling thread: the answer is
    // par with its overlay arrays replaced. A failure at any path throws as
    // ReadImage does, and par is then left out of it whole.
    //
    // Each package file is decoded once per process (again only when the
    // file changes on disk), and every set shares those pixels: the engine
    // only reads overlays, and a run would otherwise spend longer decoding
    // its textures than a small preview level takes.
    static Parametrs ReadImageSet(const std::vector<QString>& paths, Parametrs par);

    // ReadImage on the thread pool; completes with the pixels and records the
    // picture's size in loadimagPixselWH.
    QCoro::Task<std::vector<uint8_t>> LoadImage(QString path);

    // ReadImageSet on the thread pool; records the size of the last picture
    // in loadimagPixselWH. A failure fails the task; the caller's set is
    // never half filled.
    QCoro::Task<Parametrs> LoadeImageSetToMasivs(std::vector<QString> path, Parametrs par);

    // Pixel width and height of the last picture LoadImage decoded.
    QPointF loadimagPixselWH;
};

}  // namespace Quorbel::Editor::Effects
