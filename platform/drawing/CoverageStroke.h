#pragma once

#include "platform/drawing/PixelMath.h"

#include <QImage>
#include <QPointF>
#include <QRect>

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace LumetraC {

// What a dab lays down at a pixel.
struct DabSource {
    enum class Kind { Image, Color, Transparent };
    Kind kind = Kind::Transparent;
    // Kind::Image: the pixel of `image` at (x − offsetX, y − offsetY), with the
    // target's coordinates scaled to the image's size when the two differ;
    // where that falls outside the image the target keeps its pixel.
    const QImage* image = nullptr;
    int offsetX = 0;
    int offsetY = 0;
    // Kind::Color: this premultiplied colour.
    QRgb color = 0;
};

// One stroke of soft round dabs painted into a texture. Every pixel the
// stroke reaches remembers its value from before the stroke and the highest
// dab coverage it received, and becomes mix(before, source, coverage ×
// opacity). Overlapping dabs of one stroke therefore never build up beyond
// the stroke's opacity, and the result depends only on the dabs, not on
// their order or on how the stroke was split between draws, which makes a
// replayed stroke repaint exactly the same pixels.
class CoverageStroke {
public:
    // Paints one dab of `radius` pixels whose edge fades to nothing over
    // `softness` pixels (at least one, for a smooth edge). Returns the
    // rectangle of pixels it may have changed.
    QRect Dab(QImage& target, QPointF center, float radius, float softness, float opacity, const DabSource& source);
    // Forgets the stroke; the next dab starts a new one.
    void Reset();

private:
    static constexpr int kTile = 64;
    struct Tile {
        std::vector<float> coverage;
        std::vector<QRgb> before;
    };

    Tile& TileAt(QImage& target, int tx, int ty);

    std::unordered_map<std::uint32_t, Tile> m_tiles;
    const uchar* m_targetBits = nullptr;
};

} // namespace LumetraC
