#pragma once

namespace Quorbel {

// The pixel size of a new canvas as a size picker answers it.
struct CanvasSize {
    int With = 0;
    int Height = 0;

    friend bool operator==(const CanvasSize&, const CanvasSize&) = default;
};

} // namespace Quorbel
