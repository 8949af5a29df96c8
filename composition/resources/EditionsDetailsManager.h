#pragma once

#include "composition/resources/LocalResourceManager.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace Quorbel::Resources {

// The packaged categories of one kind each, as LocalResourceManager reads
// them (the JSON shapes are described there); no shop or recent category is
// added here.
class EditionsDetailsManager {
public:
    static EditionsDetailsManager& Instance();

    // "draw_bg.json", an array of Detail records: one category holding them.
    QCoro::Task<std::optional<Categories>> GetDrawBackgrounds() const;
    // "lens_flares.json", an array of Detail records: one category holding them.
    QCoro::Task<std::optional<Categories>> GetLensFalres() const;
    // "mask.json", an array of categories.
    QCoro::Task<std::optional<Categories>> GetMasks() const;
    // "frames.json", an array of categories.
    QCoro::Task<std::optional<Categories>> GetFrames() const;
    // "collage_frames.json", an array of categories.
    QCoro::Task<std::optional<Categories>> GetCollageFrames() const;
    // "cliparts.json", an array of categories (the sticker chooser adds its
    // own shop, recent and community categories beside them).
    QCoro::Task<std::optional<Categories>> GetSticker() const;
    // "collage_meta.json", an array of categories of collage grid templates.
    QCoro::Task<std::optional<Categories>> GetCustomCollages() const;

private:
    EditionsDetailsManager() = default;
};

} // namespace Quorbel::Resources
