#pragma once

#include "resources/Detail.h"
#include "resources/LensFlareDetailData.h"

#include <memory>

namespace Quorbel::Resources {

// A lens-flare item: its inherited `resource_url` is the address of the
// flare's package, Data the definition once loaded.
class LensFlareDetail : public Detail {
public:
    LensFlareDetail() = default;
    // The flare chosen in the chooser: its package address is taken over.
    explicit LensFlareDetail(const Detail& source) { resource_url = source.resource_url; }

    std::shared_ptr<LensFlareDetailData> Data;
};

} // namespace Quorbel::Resources
