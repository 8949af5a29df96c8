#pragma once
// Decodes the packaged overlay textures that some effects blend in (paper,
// brush strokes, a toy-camera frame), so that the effect code does not care
// where the files live or how they are decoded.
#include "effects-core/Parametrs.h"

#include <QStringList>

namespace Quorbel {

class IOverlayTextureLoader {
public:
    virtual ~IOverlayTextureLoader() = default;

    // Replaces the overlays of param with one entry per path, in order: the
    // picture's BGRA pixels, width and height. Paths are package paths
    // ("ms-appx:///Assets/overlays/paper1.jpg"). Throws when a file is
    // missing or does not decode; param then keeps its overlays.
    virtual void LoadeImageSetToMasivs(const QStringList& paths, Parametrs& param) = 0;
};

}  // namespace Quorbel
