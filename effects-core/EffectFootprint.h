#pragma once
// What part of the source one output pixel of an engine operation reads,
// which decides how the program may split the operation over threads: a
// per-pixel operation runs on bands of rows as they are; a neighbourhood
// operation on bands that carry `radius` rows of halo above and below; an
// operation whose every output row is made from the whole source by the
// picture's geometry alone (the warps and the spin blur about a centre)
// runs on bands of output rows through its row form, each band reading the
// whole source, which no band writes; an operation that reads the whole
// picture otherwise (histograms, seeded noise, a result that feeds itself)
// stays one call.
//
// An operation the table does not name reads the whole picture: a wrong
// entry would change the output's bytes, a missing one only its speed.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quorbel {

struct EffectFootprint {
    enum class Kind { PerPixel, Neighbourhood, WholeSourceRows, WholePicture };

    Kind kind = Kind::WholePicture;
    // Rows of halo each side (Neighbourhood only).
    int32_t radius = 0;
    // For an operation that builds large tables at every call: the pixels a
    // band must hold to be worth that cost (0: the usual size).
    int64_t bandPixels = 0;
    // Bands (halo included) start on a multiple of this many rows, for an
    // operation whose grid of reduced levels is laid from its first row.
    int32_t rowAlign = 1;

    static constexpr EffectFootprint PerPixel(int64_t bandPixels = 0) { return {Kind::PerPixel, 0, bandPixels}; }
    // rows a multiple of rowAlign.
    static constexpr EffectFootprint Neighbourhood(int32_t rows, int32_t rowAlign = 1)
    {
        return {Kind::Neighbourhood, rows, 0, rowAlign};
    }
    static constexpr EffectFootprint WholeSourceRows() { return {Kind::WholeSourceRows, 0, 0}; }
    static constexpr EffectFootprint WholePicture() { return {Kind::WholePicture, 0, 0}; }

    // The footprint of engine static `name` on a picture of width x height
    // with these arguments: the numeric ones after the pixel arrays, in
    // order, pointers and the interruption settings left out.
    static EffectFootprint Of(std::string_view name, int32_t width, int32_t height, std::span<const double> numbers);

    // Every static the table names, in no particular order.
    static std::vector<std::string> Names();

    bool operator==(const EffectFootprint&) const = default;
};

}  // namespace Quorbel
