#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>

#include <cstdint>

namespace LumetraC {

// Where a draw ends up: the on-screen surface of a panel or a texture.
class Presenter {
public:
    virtual ~Presenter() = default;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    virtual QSize PixelSize() const = 0;
    // The surface to draw into, PixelSize() large and premultiplied; null when
    // the presenter has been disposed or has no pixels.
    virtual QImage* BeginFrame() = 0;
    // The frame is complete; `changed` is the part that was redrawn.
    virtual void EndFrame(const QRegion& changed) = 0;
    // True when the surface keeps its pixels between frames and nobody else
    // writes into it, so that a draw may redraw only what changed.
    virtual bool KeepsFrames() const = 0;
    // Bumps whenever the surface is replaced (resized, disposed).
    std::uint64_t Generation() const { return m_generation; }

    virtual void Dispose() = 0;

protected:
    Presenter() = default;
    void NewGeneration() { ++m_generation; }

private:
    std::uint64_t m_generation = 1;
};

} // namespace LumetraC
