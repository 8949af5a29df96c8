/*
 * Blurs a shared source picture into the layer's texture: SetBlur stores a checked amount, and
 * Render turns it into σ, blurs the picture and fits the result to the target.
 */
#include "platform/drawing/BlurBrush.h"

#include "platform/drawing/GaussianBlur.h"
#include "platform/drawing/XUImage.h"

#include <algorithm>
#include <cmath>

namespace LumetraC {

BlurBrush::BlurBrush(std::shared_ptr<XUImage> source) : m_source(std::move(source)) {}

void BlurBrush::SetBlur(float amount)
{
    // NaN and infinities count as 0, and so do negative amounts.
    const float valid = std::isfinite(amount) ? std::max(0.f, amount) : 0.f;
    if (valid == m_blur)
        return;
    m_blur = valid;
    Invalidate();
}

float BlurBrush::Sigma(float amount, int longSide)
{
    return amount * static_cast<float>(longSide) / 1000.f;
}

void BlurBrush::Render(Layer&, XUImage& target)
{
    if (!m_source || m_source->Pixels().isNull())
        return;
    const QImage& source = m_source->Pixels();
    // The blur comes before the scaling, so σ counts source pixels: amount 10 on a 2000 × 1000
    // picture gives σ = 20.
    QImage out = GaussianBlur(source, Sigma(m_blur, std::max(source.width(), source.height())));
    if (!target.Pixels().isNull() && out.size() != target.Pixels().size())
        out = out.scaled(target.Pixels().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    target.ReplacePixels(std::move(out));
}

} // namespace LumetraC
