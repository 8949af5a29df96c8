#pragma once

#include <QColor>
#include <QRectF>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <vector>

class QImage;

namespace LumetraC {

class DrawingContext;
class Layer;
class Presenter;
class XUImage;

// Composes an ordered stack of layers (the first added at the bottom) into
// the presenter bound to its context. Draw is synchronous: when it returns the
// frame is complete in the target, so an off-screen render can be saved at once.
//
// The engine keeps the last frame of an on-screen surface and redraws only
// the part that changed since: the rectangles its brushes painted, the old and
// new places of layers that moved or changed their looks, layers added,
// removed or reordered. Off-screen targets are always drawn whole.
//
// Create engines with std::make_shared: an engine owned that way redraws by
// itself when a texture it asked for through a load request arrives.
class DrawEngine : public std::enable_shared_from_this<DrawEngine> {
public:
    explicit DrawEngine(std::shared_ptr<DrawingContext> context);
    ~DrawEngine();
    DrawEngine(const DrawEngine&) = delete;
    DrawEngine& operator=(const DrawEngine&) = delete;

    // Puts the layer on top; a layer the engine already holds stays where it is.
    void AddLayer(std::shared_ptr<Layer> layer);
    // Puts `added` directly above `after` (on top when `after` is none or not
    // in the engine), moving it there when the engine holds it already.
    void AddLayerAfter(const std::shared_ptr<Layer>& after, std::shared_ptr<Layer> added);
    // Puts the layer at `index` counted from the bottom (0 = lowest), moving it
    // there when the engine holds it already; an index past the top puts it on top.
    void AddLayerAt(int index, std::shared_ptr<Layer> layer);
    // Puts the layer at `index` counted from the top (0 = topmost), so that
    // `index` layers lie above it; an index past the bottom puts it lowest.
    void AddLayerAtReverse(int index, std::shared_ptr<Layer> layer);
    void RemoveLayer(const std::shared_ptr<Layer>& layer);
    // Removes the layer from the stack only; the layer stays usable.
    void RemoveLayerFromEngine(const std::shared_ptr<Layer>& layer);
    void RemoveAll();
    void BringToFront(const std::shared_ptr<Layer>& layer);
    const std::vector<std::shared_ptr<Layer>>& Layers() const { return m_layers; }

    // The colour of surface pixels that no layer covers.
    void SetScreenBackgroundColor(const QColor& color);

    // Runs the layers' brushes and draws the layers into the bound presenter.
    // Nothing happens while no presenter is bound.
    void Draw();
    // True when no draw is running.
    bool IsDone() const { return !m_drawing; }

    // The part of the surface that the last draw composed anew.
    const QRegion& LastRedrawnRegion() const { return m_lastRedrawn; }

    // Drops the layers and the remembered frame.
    void Dispose();
    void DXDispose() { Dispose(); }
    void Close() { Dispose(); }

    // Whether a texture's pixels are all opaque, all clear, or neither (for
    // a layer drawn from pixels of its own, neither).
    struct Coverage {
        bool opaque = false;
        bool clear = false;
    };

private:
    struct Seen {
        std::weak_ptr<Layer> layer;
        const XUImage* texture = nullptr;
        std::uint64_t layerRevision = 0;
        std::uint64_t textureRevision = 0;
        QRectF bounds;
    };

    QRegion ChangedRegion(const QRect& surface);
    void Compose(QImage& surface, const QRegion& region);
    void RequestMissingTextures();
    // The coverage of the pixels the layer draws, known from an earlier draw
    // while they are unchanged.
    Coverage CoverageOfLayer(Layer& layer);
    // Whether the layer, drawn over the rectangle, leaves nothing of what
    // lies below it there.
    bool HidesBelow(Layer& layer, const QRect& rect);

    std::shared_ptr<DrawingContext> m_context;
    std::vector<std::shared_ptr<Layer>> m_layers;
    std::vector<Seen> m_seen;
    QColor m_background = QColor(0, 0, 0, 0);
    bool m_backgroundChanged = true;
    std::weak_ptr<Presenter> m_lastPresenter;
    std::uint64_t m_lastGeneration = 0;
    QRegion m_lastRedrawn;
    bool m_drawing = false;
    struct KnownCoverage {
        const XUImage* texture = nullptr;
        std::uint64_t revision = 0;
        qint64 key = 0;
        Coverage coverage;
    };
    std::vector<KnownCoverage> m_coverage;
};

} // namespace LumetraC
