/*
 * Pairs a texture with a layer and keeps a small picture of it. The layer is given the texture
 * before anything is loaded; the canvas constructor or FromBitmap then fills it. Merging does not
 * refresh the small picture: Invalidate does, from the texture's pixels, and then announces it.
 */
#include "composition/draw/DrawLayer.h"

#include "lumetra/UImage.h"
#include "resources/DrawConstants.h"
#include "core/imaging/WriteableBitmap.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"

#include <algorithm>
#include <cmath>

namespace Quorbel::Draw {

namespace {

constexpr float kTumbSide = 200;

} // namespace

DrawLayer::DrawLayer()
    : m_texture(std::make_shared<Lumetra::UImage>()), m_layer(std::make_shared<LumetraC::Layer>())
{
    m_layer->SetTexture(m_texture->InnerUImage());
}

DrawLayer::DrawLayer(const LumetraC::DrawingContext& context) : DrawLayer()
{
    const QSizeF canvas = Resources::DrawConstants::CanvasSize;
    m_texture->Load(LumetraC::BitmapInfo(static_cast<float>(static_cast<int>(canvas.width())),
                                         static_cast<float>(static_cast<int>(canvas.height()))),
                    context);
}

DrawLayer::~DrawLayer() = default;

QCoro::Task<std::shared_ptr<DrawLayer>> DrawLayer::FromBitmap(const LumetraC::DrawingContext& context,
                                                              std::shared_ptr<Imaging::BitmapSource> bitmap)
{
    // The context is held by reference across the await, so it must outlive the task.
    std::shared_ptr<DrawLayer> layer(new DrawLayer());
    auto load = layer->m_texture->LoadAsync(std::move(bitmap), context);
    co_await load;
    co_return layer;
}

void DrawLayer::SetVisibility(bool visible)
{
    // Set even if the flag does not change; hiding alters the alpha and leaves the texture.
    m_layer->SetAlpha(visible ? 1.f : 0.f);
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit VisibilityChanged();
}

void DrawLayer::Invalidate(const LumetraC::DrawingContext& context)
{
    const float w = m_layer->TexturePixelWidth();
    const float h = m_layer->TexturePixelHeight();
    const float longer = std::max(w, h);
    const float s = longer > 0 ? kTumbSide / longer : 0.f;
    // A 1000 by 500 layer gives 200 by 100. At 4000 by 10 the height comes to 0.5, which floors to
    // 0 and is raised to 1; with no texture size both sides are 1.
    const int tw = std::max(1, static_cast<int>(std::floor(w * s)));
    const int th = std::max(1, static_cast<int>(std::floor(h * s)));
    // The bitmap is reused while its size fits, so TumbChanged can come with the same pointer.
    if (!m_tumb || m_tumb->PixelWidth() != tw || m_tumb->PixelHeight() != th)
        m_tumb = std::make_shared<Imaging::WriteableBitmap>(tw, th);
    SaveToWriteableBitmap(context, *m_tumb);
    emit TumbChanged();
}

void DrawLayer::SaveToWriteableBitmap(const LumetraC::DrawingContext& context, Imaging::WriteableBitmap& bitmap) const
{
    if (m_texture->IsLoaded())
        m_texture->SaveToWriteableBitmap(bitmap, context);
    // Runs even when the texture is not loaded and no pixels were written.
    bitmap.Invalidate();
}

void DrawLayer::MergeWith(const LumetraC::DrawingContext& context, const DrawLayer& other)
{
    m_layer->MergeWithLayer(context, other.m_layer);
}

void DrawLayer::MergeWith(const LumetraC::DrawingContext& context, const DrawLayer& other, const QRect& area)
{
    m_layer->MergeWithLayer(context, other.m_layer, area);
}

} // namespace Quorbel::Draw
