#pragma once

#include <QImage>
#include <QObject>

#include <QCoro/QCoroTask>

#include <memory>

namespace LumetraC {
class DrawingContext;
class Layer;
} // namespace LumetraC

namespace Quorbel::Imaging {
class BitmapSource;
class WriteableBitmap;
} // namespace Quorbel::Imaging

namespace Quorbel::Lumetra {
class UImage;
}

namespace Quorbel::Draw {

// One layer of the drawing page: an engine layer over its own texture, shown
// or hidden through its alpha (it stays in the engine either way), with a
// small picture for the layer list.
class DrawLayer : public QObject {
    Q_OBJECT

public:
    // A blank layer of the canvas size (DrawConstants::CanvasSize, whole-number parts).
    explicit DrawLayer(const LumetraC::DrawingContext& context);
    ~DrawLayer() override;

    // A layer holding the bitmap's pixels, once they are in: a bitmap that
    // cannot be read fails the task with its error, so no empty layer is made.
    static QCoro::Task<std::shared_ptr<DrawLayer>> FromBitmap(const LumetraC::DrawingContext& context,
                                                              std::shared_ptr<Imaging::BitmapSource> bitmap);

    const std::shared_ptr<Lumetra::UImage>& LayerTexture() const { return m_texture; }
    const std::shared_ptr<LumetraC::Layer>& Layer() const { return m_layer; }

    bool Visibility() const { return m_visible; }
    // Hiding sets the engine layer's alpha to 0, showing sets it to 1.
    void SetVisibility(bool visible);
    // The opposite of Visibility: the list's "hidden" mark.
    bool NotVisible() const { return !m_visible; }

    // The page's bottom layer (the photo, or white).
    bool IsFirstLayer = false;

    // Redraws the list picture: the longer side 200 pixels, the sides the
    // whole-number parts of the scaled texture, at least 1.
    void Invalidate(const LumetraC::DrawingContext& context);
    const std::shared_ptr<Imaging::WriteableBitmap>& Tumb() const { return m_tumb; }

    // The texture's pixels, scaled to the bitmap's size, into the bitmap.
    void SaveToWriteableBitmap(const LumetraC::DrawingContext& context, Imaging::WriteableBitmap& bitmap) const;
    // Draws `other` into this layer; `other` stays as it is.
    void MergeWith(const LumetraC::DrawingContext& context, const DrawLayer& other);
    // The same for `area` of `other` only: a stroke's merge touches no more
    // than the stroke did.
    void MergeWith(const LumetraC::DrawingContext& context, const DrawLayer& other, const QRect& area);

signals:
    void VisibilityChanged();
    void TumbChanged();

private:
    DrawLayer();

    std::shared_ptr<Lumetra::UImage> m_texture;
    std::shared_ptr<LumetraC::Layer> m_layer;
    std::shared_ptr<Imaging::WriteableBitmap> m_tumb;
    bool m_visible = true;
};

} // namespace Quorbel::Draw
