#pragma once
// The overlay textures of the program's package, decoded on the calling
// thread (a worker run calls this).
#include "effects-core/IOverlayTextureLoader.h"

namespace Quorbel {

class PackageOverlayTextureLoader final : public IOverlayTextureLoader {
public:
    void LoadeImageSetToMasivs(const QStringList& paths, Parametrs& param) override;
};

}  // namespace Quorbel
