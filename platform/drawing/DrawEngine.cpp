#include "platform/drawing/DrawEngine.h"

#include "platform/drawing/Blending.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImageBands.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/Presenter.h"
#include "platform/drawing/XUImage.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPolygonF>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace LumetraC {

namespace {

// Smooth sampling reaches one pixel beyond a mapped rectangle.
constexpr qreal kMargin = 2;

struct Placement {
    std::optional<QTransform> transform;
    QSizeF textureSize;
};

// How far from the surface's origin a placed texture may reach: beyond this
// the painter draws nothing of it (its coordinates no longer fit its integer
// rasteriser), so such a layer is taken as having no placement at all.
constexpr qreal kDrawableReach = qreal(1 << 30);

Placement PlacementOf(const Layer& layer)
{
    const auto& texture = layer.GetTexture();
    if (!texture || !texture->IsLoaded() || texture->Pixels().isNull())
        return {};
    const QSizeF size = texture->Pixels().size();
    const std::optional<QTransform> toSurface = layer.TextureToSurface(size);
    if (!toSurface)
        return {};
    const QRectF placed = toSurface->map(QPolygonF(QRectF(QPointF(0, 0), size))).boundingRect();
    const QRectF reach(-kDrawableReach, -kDrawableReach, 2 * kDrawableReach, 2 * kDrawableReach);
    if (!std::isfinite(placed.left()) || !std::isfinite(placed.top()) || !std::isfinite(placed.right()) ||
        !std::isfinite(placed.bottom()) || !reach.contains(placed))
        return {};
    return {toSurface, size};
}

QRectF MapRect(const QTransform& t, const QRectF& r)
{
    return t.map(QPolygonF(r)).boundingRect();
}

// What the layer can change on the surface: its placed texture with its
// shadow; a CutImage layer clears everything outside itself, so all of it.
QRectF SurfaceBounds(const Layer& layer, const Placement& p, const QRectF& surface)
{
    if (layer.BlendMode() == BlendModes::CutImage)
        return surface;
    if (!p.transform)
        return {};
    const QRectF texture(QPointF(0, 0), p.textureSize);
    const qreal blur = 3 * layer.BlurValue();
    QRectF bounds = MapRect(*p.transform, texture.adjusted(-blur, -blur, blur, blur));
    if (layer.HasShadow()) {
        const qreal spread = blur + 3 * layer.ShadowBlur();
        bounds |= MapRect(*p.transform, texture.adjusted(-spread, -spread, spread, spread))
                      .translated(layer.ShadowOffset());
    }
    return bounds.adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

// The surface part affected by a change of `damage` texture pixels.
QRectF DamageBounds(const Layer& layer, const Placement& p, const QRect& damage, const QRectF& surface)
{
    if (!p.transform)
        return {};
    // Smooth sampling reads one texel beyond the changed ones, which an
    // enlarged texture spreads over several surface pixels.
    qreal spread = 3 * layer.BlurValue() + 1;
    QRectF changed = MapRect(*p.transform, QRectF(damage).adjusted(-spread, -spread, spread, spread));
    if (layer.HasShadow()) {
        spread += 3 * layer.ShadowBlur();
        changed |= MapRect(*p.transform, QRectF(damage).adjusted(-spread, -spread, spread, spread))
                       .translated(layer.ShadowOffset());
    }
    if (layer.BlendMode() == BlendModes::CutImage)
        changed &= surface;
    return changed.adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

QRect ToPixels(const QRectF& r, const QRect& surface)
{
    return r.toAlignedRect().intersected(surface);
}

void FillRect(QImage& surface, const QRect& rect, QRgb premultiplied)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y)) + rect.left();
        std::fill(row, row + rect.width(), premultiplied);
    }
}

bool IsIntegerTranslation(const QTransform& t)
{
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

// Whether every pixel is opaque, and whether every pixel is clear (all its
// premultiplied bytes 0), by one pass over the rows, two pixels to a word,
// that stops as soon as neither can hold.
DrawEngine::Coverage CoverageOf(const QImage& pixels)
{
    constexpr std::uint64_t kAlphas = 0xFF000000FF000000ull;
    std::uint64_t all = ~std::uint64_t{0};
    std::uint64_t any = 0;
    const int width = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar* row = pixels.constScanLine(y);
        int x = 0;
        for (; x + 2 <= width; x += 2) {
            std::uint64_t two;
            std::memcpy(&two, row + 4 * x, sizeof two);
            all &= two;
            any |= two;
        }
        if (x < width) {
            std::uint32_t one;
            std::memcpy(&one, row + 4 * x, sizeof one);
            all &= (std::uint64_t{one} << 32) | one;
            any |= one;
        }
        if ((all & kAlphas) != kAlphas && any != 0)
            break;
    }
    return {(all & kAlphas) == kAlphas, any == 0};
}

} // namespace

DrawEngine::DrawEngine(std::shared_ptr<DrawingContext> context) : m_context(std::move(context)) {}

DrawEngine::~DrawEngine() = default;

void DrawEngine::AddLayer(std::shared_ptr<Layer> layer)
{
    if (!layer || std::find(m_layers.begin(), m_layers.end(), layer) != m_layers.end())
        return;
    m_layers.push_back(std::move(layer));
}

void DrawEngine::AddLayerAfter(const std::shared_ptr<Layer>& after, std::shared_ptr<Layer> added)
{
    if (!added || added == after)
        return;
    m_layers.erase(std::remove(m_layers.begin(), m_layers.end(), added), m_layers.end());
    auto it = after ? std::find(m_layers.begin(), m_layers.end(), after) : m_layers.end();
    if (it == m_layers.end())
        m_layers.push_back(std::move(added));
    else
        m_layers.insert(it + 1, std::move(added));
}

void DrawEngine::AddLayerAt(int index, std::shared_ptr<Layer> layer)
{
    if (!layer)
        return;
    m_layers.erase(std::remove(m_layers.begin(), m_layers.end(), layer), m_layers.end());
    const auto size = static_cast<int>(m_layers.size());
    m_layers.insert(m_layers.begin() + std::clamp(index, 0, size), std::move(layer));
}

void DrawEngine::AddLayerAtReverse(int index, std::shared_ptr<Layer> layer)
{
    if (!layer)
        return;
    m_layers.erase(std::remove(m_layers.begin(), m_layers.end(), layer), m_layers.end());
    const auto size = static_cast<int>(m_layers.size());
    m_layers.insert(m_layers.begin() + (size - std::clamp(index, 0, size)), std::move(layer));
}

void DrawEngine::RemoveLayer(const std::shared_ptr<Layer>& layer)
{
    m_layers.erase(std::remove(m_layers.begin(), m_layers.end(), layer), m_layers.end());
}

void DrawEngine::RemoveLayerFromEngine(const std::shared_ptr<Layer>& layer)
{
    RemoveLayer(layer);
}

void DrawEngine::RemoveAll()
{
    m_layers.clear();
}

void DrawEngine::BringToFront(const std::shared_ptr<Layer>& layer)
{
    auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    if (it == m_layers.end())
        return;
    std::rotate(it, it + 1, m_layers.end());
}

void DrawEngine::SetScreenBackgroundColor(const QColor& color)
{
    const QColor valid = color.isValid() ? color : QColor(0, 0, 0, 0);
    if (valid == m_background)
        return;
    m_background = valid;
    m_backgroundChanged = true;
}

void DrawEngine::Dispose()
{
    m_layers.clear();
    m_seen.clear();
    m_lastPresenter.reset();
    m_lastRedrawn = QRegion();
}

void DrawEngine::RequestMissingTextures()
{
    for (const auto& layer : m_layers) {
        const auto& texture = layer->GetTexture();
        if (!texture || texture->IsLoaded())
            continue;
        std::weak_ptr<DrawEngine> engine = weak_from_this();
        texture->RequestPixels(*m_context, [engine] {
            // The pixels may arrive inside this very draw; draw again once it is over.
            if (engine.expired() || QCoreApplication::instance() == nullptr)
                return;
            QTimer::singleShot(0, QCoreApplication::instance(), [engine] {
                if (const auto self = engine.lock())
                    self->Draw();
            });
        });
    }
}

void DrawEngine::Draw()
{
    if (m_drawing || !m_context)
        return;
    const std::shared_ptr<Presenter> presenter = m_context->BoundPresenter();
    if (!presenter)
        return;
    m_drawing = true;
    struct Finish {
        bool& drawing;
        ~Finish() { drawing = false; }
    } finish{m_drawing};

    for (const auto& layer : m_layers)
        layer->PaintBrushes();
    RequestMissingTextures();

    QImage* surface = presenter->BeginFrame();
    if (surface == nullptr || surface->isNull()) {
        m_seen.clear();
        return;
    }
    const QRect full = surface->rect();
    const bool samePresenter = m_lastPresenter.lock() == presenter && m_lastGeneration == presenter->Generation();
    const bool incremental = presenter->KeepsFrames() && samePresenter && !m_backgroundChanged;
    QRegion changed = ChangedRegion(full);
    if (!incremental)
        changed = QRegion(full);

    Compose(*surface, changed);
    presenter->EndFrame(changed);

    m_lastRedrawn = changed;
    m_lastPresenter = presenter;
    m_lastGeneration = presenter->Generation();
    m_backgroundChanged = false;
    m_context->NotifyDrawn();
}

QRegion DrawEngine::ChangedRegion(const QRect& surface)
{
    const QRectF surfaceF(surface);
    QRegion changed;
    std::vector<Seen> seen;
    seen.reserve(m_layers.size());

    // Positions of the layers that were drawn last time and still are, to
    // find the ones whose place in the stack changed.
    std::vector<const Layer*> previousOrder;
    for (const Seen& s : m_seen) {
        const auto layer = s.layer.lock();
        if (layer && std::find(m_layers.begin(), m_layers.end(), layer) != m_layers.end())
            previousOrder.push_back(layer.get());
    }
    std::size_t persistingIndex = 0;

    for (const auto& layer : m_layers) {
        const Placement placement = PlacementOf(*layer);
        const QRectF bounds = SurfaceBounds(*layer, placement, surfaceF);
        const auto& texture = layer->GetTexture();
        Seen now{layer, texture.get(), layer->Revision(), texture ? texture->Revision() : 0, bounds};

        auto old = std::find_if(m_seen.begin(), m_seen.end(),
                                [&](const Seen& s) { return s.layer.lock() == layer; });
        if (old == m_seen.end()) {
            changed += ToPixels(bounds, surface);
        } else {
            const bool moved = persistingIndex >= previousOrder.size() || previousOrder[persistingIndex] != layer.get();
            ++persistingIndex;
            if (moved || old->layerRevision != now.layerRevision || old->texture != now.texture ||
                old->bounds != bounds || layer->IsDrawNeeded()) {
                changed += ToPixels(bounds, surface);
                changed += ToPixels(old->bounds, surface);
            } else if (texture && old->textureRevision != now.textureRevision) {
                const QRect damage = texture->ChangedSince(old->textureRevision);
                changed += ToPixels(DamageBounds(*layer, placement, damage, surfaceF), surface);
            }
        }
        layer->ConsumeDrawNeeded();
        seen.push_back(now);
    }
    for (const Seen& s : m_seen) {
        const auto layer = s.layer.lock();
        if (!layer || std::find(m_layers.begin(), m_layers.end(), layer) == m_layers.end())
            changed += ToPixels(s.bounds, surface);
    }
    m_seen = std::move(seen);
    return changed;
}

DrawEngine::Coverage DrawEngine::CoverageOfLayer(Layer& layer)
{
    const auto& texture = layer.GetTexture();
    const QImage& pixels = layer.EffectivePixels();
    // Only a layer drawn from its texture's own pixels: their revision tells
    // when they changed.
    if (!texture || &pixels != &texture->Pixels() || pixels.format() != PixelMath::kTextureFormat)
        return {};
    const auto known = std::find_if(m_coverage.begin(), m_coverage.end(), [&](const KnownCoverage& k) {
        return k.texture == texture.get() && k.revision == texture->Revision() && k.key == pixels.cacheKey();
    });
    if (known != m_coverage.end())
        return known->coverage;
    const Coverage coverage = CoverageOf(pixels);
    // One entry a texture, of its latest pixels; a few textures are drawn at
    // a time, and older entries are of replaced ones.
    m_coverage.erase(std::remove_if(m_coverage.begin(), m_coverage.end(),
                                    [&](const KnownCoverage& k) { return k.texture == texture.get(); }),
                     m_coverage.end());
    if (m_coverage.size() >= 8)
        m_coverage.erase(m_coverage.begin());
    m_coverage.push_back({texture.get(), texture->Revision(), pixels.cacheKey(), coverage});
    return coverage;
}

bool DrawEngine::HidesBelow(Layer& layer, const QRect& rect)
{
    const BlendModes mode = layer.BlendMode();
    if ((mode != BlendModes::Normal && mode != BlendModes::NonSeted) || layer.Alpha() < 1.f || layer.HasShadow())
        return false;
    const Placement placement = PlacementOf(layer);
    // Scaled and moved, not turned or sheared: the placed texture is an
    // upright rectangle whose inside the smooth sampling reads from opaque
    // pixels alone.
    if (!placement.transform || placement.transform->type() > QTransform::TxScale)
        return false;
    const QRectF placed = placement.transform->mapRect(QRectF(QPointF(0, 0), placement.textureSize));
    if (!placed.contains(QRectF(rect)))
        return false;
    return CoverageOfLayer(layer).opaque;
}

void DrawEngine::Compose(QImage& surface, const QRegion& region)
{
    if (region.isEmpty())
        return;
    // Many small rectangles cost more in set-up than they save.
    std::vector<QRect> rects(region.begin(), region.end());
    if (rects.size() > 16)
        rects = {region.boundingRect()};

    const QRgb background = PixelMath::Premultiplied(m_background);
    const QRectF surfaceF(surface.rect());
    for (const QRect& rect : rects) {
        // An opaque layer over all of the rectangle in the normal mode gives
        // its own pixels there whatever lies below (source over an opaque
        // pixel is that pixel): the background and the layers under it are
        // not drawn.
        std::size_t lowest = m_layers.size();
        while (lowest > 0 && !HidesBelow(*m_layers[lowest - 1], rect))
            --lowest;
        if (lowest > 0) {
            --lowest;
        } else {
            PaintInBands(surface, rect, [&](QImage& band, int top, const QRect& part) {
                FillRect(band, part.translated(0, -top), background);
            });
        }
        for (std::size_t i = lowest; i < m_layers.size(); ++i) {
            const auto& layer = m_layers[i];
            const BlendModes mode = layer->BlendMode();
            const float alpha = layer->Alpha();
            const Placement placement = PlacementOf(*layer);
            if (!placement.transform) {
                // No pixels, or an empty or degenerate placement: nothing to
                // draw, and a cut keeps nothing, as a transparent one does.
                if (mode == BlendModes::CutImage)
                    FillRect(surface, rect, 0);
                continue;
            }
            if (mode != BlendModes::CutImage && alpha <= 0.f)
                continue;
            if (mode != BlendModes::CutImage && !SurfaceBounds(*layer, placement, surfaceF).intersects(rect))
                continue;
            const QImage& pixels = layer->EffectivePixels();
            const QImage& shadow = layer->ShadowPixels();
            const QTransform& t = *placement.transform;
            const bool smooth = !IsIntegerTranslation(t);

            if (mode == BlendModes::Normal || mode == BlendModes::NonSeted) {
                // Source over a clear pixel leaves the one below as it was,
                // so a clear layer without a shadow draws nothing.
                if (shadow.isNull() && CoverageOfLayer(*layer).clear)
                    continue;
                PaintInBands(surface, rect, [&](QImage& band, int top, const QRect& part) {
                    const QTransform toBand = QTransform::fromTranslate(0, -top);
                    QPainter painter(&band);
                    painter.setClipRect(part.translated(0, -top));
                    painter.setOpacity(alpha);
                    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
                    if (!shadow.isNull()) {
                        painter.setTransform(t * QTransform::fromTranslate(layer->ShadowOffset().x(),
                                                                            layer->ShadowOffset().y()) *
                                             toBand);
                        painter.drawImage(0, 0, shadow);
                    }
                    painter.setTransform(t * toBand);
                    painter.drawImage(0, 0, pixels);
                });
                continue;
            }

            // Other modes: the layer's pixels over this rectangle, then the
            // blend.
            if (!smooth && shadow.isNull() && pixels.format() == PixelMath::kTextureFormat) {
                // Moved by whole pixels over all of the rectangle, the layer
                // drawn on a clear picture is its own pixels there: they
                // are blended as they lie, with no picture of the frame's
                // size made and cleared.
                const QPoint at(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
                if (QRect(at, pixels.size()).contains(rect)) {
                    const QImage own(pixels.constScanLine(rect.top() - at.y()) +
                                         std::size_t(rect.left() - at.x()) * 4,
                                     rect.width(), rect.height(), pixels.bytesPerLine(), pixels.format());
                    Blending::CompositeImage(mode, own, surface, rect.topLeft(), alpha);
                    continue;
                }
            }
            // A layer that is only moved and scaled (a cut's mask, as large
            // as the photo) is drawn in bands as the normal mode's are; a
            // turned one is not, as Qt's steps along a turned row start from
            // the band's edge and may land a pixel apart.
            QImage part(rect.size(), PixelMath::kTextureFormat);
            part.fill(Qt::transparent);
            const auto drawLayer = [&](QImage& target, int top) {
                QPainter painter(&target);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
                const QTransform toTarget = QTransform::fromTranslate(-rect.left(), -rect.top() - top);
                if (!shadow.isNull()) {
                    painter.setTransform(t * QTransform::fromTranslate(layer->ShadowOffset().x(),
                                                                        layer->ShadowOffset().y()) *
                                         toTarget);
                    painter.drawImage(0, 0, shadow);
                }
                painter.setTransform(t * toTarget);
                painter.drawImage(0, 0, pixels);
            };
            if (t.type() <= QTransform::TxScale)
                PaintInBands(part, part.rect(), [&](QImage& band, int top, const QRect&) { drawLayer(band, top); });
            else
                drawLayer(part, 0);
            Blending::CompositeImage(mode, part, surface, rect.topLeft(), alpha);
        }
    }
}

} // namespace LumetraC
