/*
 * Paints round, soft-edged dabs into a QImage so that a pixel under several dabs shows only the
 * strongest one. Dab walks its clipped box tile by tile, and TileAt copies a tile's pixels the
 * first time a dab covers part of it. Later writes mix that copy with the colour from SourcePixel,
 * so the tiles must live as long as the stroke. Reset drops them, and so does Dab when the
 * target's pixel buffer is at a different address.
 */
#include "platform/drawing/CoverageStroke.h"

#include <algorithm>

namespace LumetraC {

namespace {

inline QRgb SourcePixel(const DabSource& source, const QImage& target, int x, int y, QRgb before)
{
    switch (source.kind) {
    case DabSource::Kind::Transparent: return 0;
    case DabSource::Kind::Color: return source.color;
    case DabSource::Kind::Image: break;
    }
    const QImage& image = *source.image;
    int sx = x - source.offsetX;
    int sy = y - source.offsetY;
    // The offset comes off in target pixels, before scaling: with a target 1000 wide, an image 500
    // wide and offsetX 100, x = 300 reads column 200 * 500 / 1000 = 100. The product is taken in
    // 64 bits so that it cannot overflow an int.
    if (image.size() != target.size()) {
        sx = static_cast<int>(static_cast<qint64>(sx) * image.width() / std::max(1, target.width()));
        sy = static_cast<int>(static_cast<qint64>(sy) * image.height() / std::max(1, target.height()));
    }
    if (sx < 0 || sy < 0 || sx >= image.width() || sy >= image.height())
        return before;
    return reinterpret_cast<const QRgb*>(image.constScanLine(sy))[sx];
}

} // namespace

CoverageStroke::Tile& CoverageStroke::TileAt(QImage& target, int tx, int ty)
{
    // Column in the high 16 bits, row in the low 16: tile (2, 3) gets key 0x20003. Dab clips to
    // the target first, so neither is negative.
    const std::uint32_t key = (static_cast<std::uint32_t>(tx) << 16) | static_cast<std::uint32_t>(ty);
    auto it = m_tiles.find(key);
    if (it != m_tiles.end())
        return it->second;
    Tile tile;
    tile.coverage.assign(kTile * kTile, 0.f);
    tile.before.assign(kTile * kTile, 0);
    const int x0 = tx * kTile;
    const int y0 = ty * kTile;
    // Tiles at the right and bottom edges may be cut short; their remaining cells stay zero and
    // Dab never reaches them.
    const int w = std::min(kTile, target.width() - x0);
    const int h = std::min(kTile, target.height() - y0);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(target.constScanLine(y0 + y)) + x0;
        std::copy(row, row + w, tile.before.begin() + y * kTile);
    }
    return m_tiles.emplace(key, std::move(tile)).first->second;
}

QRect CoverageStroke::Dab(QImage& target, QPointF center, float radius, float softness, float opacity,
                          const DabSource& source)
{
    if (target.isNull() || !(radius > 0.f) || !std::isfinite(center.x()) || !std::isfinite(center.y()))
        return {};
    if (source.kind == DabSource::Kind::Image && (source.image == nullptr || source.image->isNull()))
        return {};
    // A different texture (or a reallocated one) starts a new stroke. bits()
    // first, so that a texture shared with a copy is detached before we look.
    const uchar* bits = target.bits();
    if (m_targetBits != bits) {
        m_tiles.clear();
        m_targetBits = bits;
    }
    const float soft = std::clamp(softness, 1.f, std::max(1.f, radius));
    const float inner = radius - soft;
    const int x0 = std::max(0, static_cast<int>(std::floor(center.x() - radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(center.y() - radius)));
    const int x1 = std::min(target.width() - 1, static_cast<int>(std::ceil(center.x() + radius)));
    const int y1 = std::min(target.height() - 1, static_cast<int>(std::ceil(center.y() + radius)));
    if (x0 > x1 || y0 > y1)
        return {};
    const float r2 = radius * radius;
    // A radius below the one-pixel minimum fade makes inner negative; squared, it would pass for a
    // solid core, so it counts as 0 and the whole dab fades.
    const float inner2 = inner > 0.f ? inner * inner : 0.f;
    const float cx = static_cast<float>(center.x());
    const float cy = static_cast<float>(center.y());

    for (int y = y0; y <= y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - cy;
        const float dy2 = dy * dy;
        if (dy2 >= r2)
            continue;
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
        const int ty = y / kTile;
        int x = x0;
        while (x <= x1) {
            const int tx = x / kTile;
            const int spanEnd = std::min(x1, tx * kTile + kTile - 1);
            Tile* tile = nullptr;
            for (; x <= spanEnd; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx;
                const float d2 = dx * dx + dy2;
                if (d2 >= r2)
                    continue;
                float coverage = 1.f;
                if (d2 > inner2) {
                    // With radius 10 and softness 4 the core ends at 6: distance 8 gives t = 0.5
                    // and coverage 0.5, distance 9 gives t = 0.25 and about 0.16.
                    const float t = (radius - std::sqrt(d2)) / soft;
                    coverage = t * t * (3.f - 2.f * t);
                }
                if (tile == nullptr)
                    tile = &TileAt(target, tx, ty);
                const int index = (y - ty * kTile) * kTile + (x - tx * kTile);
                float& best = tile->coverage[static_cast<std::size_t>(index)];
                if (coverage <= best)
                    continue;
                best = coverage;
                const QRgb before = tile->before[static_cast<std::size_t>(index)];
                // Mixes from the saved pixel, not from row[x]: coverage 0.4 and then 0.7 at
                // opacity 1 ends as a 0.7 mix, where stacking would reach 0.82.
                row[x] = PixelMath::Mix(before, SourcePixel(source, target, x, y, before), coverage * opacity);
            }
        }
    }
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

void CoverageStroke::Reset()
{
    m_tiles.clear();
    m_targetBits = nullptr;
}

} // namespace LumetraC
