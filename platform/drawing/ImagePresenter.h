#pragma once

#include "platform/drawing/Presenter.h"

#include <QSizeF>

#include <memory>

namespace LumetraC {

class XUImage;

// Draws into a texture: after DrawEngine::Draw returns, the texture holds the
// whole frame at the presenter's size (it is given that size if it had another).
class ImagePresenter : public Presenter {
public:
    ImagePresenter(std::shared_ptr<XUImage> texture, QSizeF size);
    ~ImagePresenter() override;

    const std::shared_ptr<XUImage>& Texture() const { return m_texture; }

    QSize PixelSize() const override { return m_size; }
    QImage* BeginFrame() override;
    void EndFrame(const QRegion& changed) override;
    bool KeepsFrames() const override { return false; }
    void Dispose() override;

private:
    std::shared_ptr<XUImage> m_texture;
    QSize m_size;
};

} // namespace LumetraC
