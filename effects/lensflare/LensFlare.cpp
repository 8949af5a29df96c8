/*
 * Loads the pictures of a flare into layers and places them along the line from the source point
 * to the destination point. Load creates one layer per file, and lenses[i] is laid out by
 * flareData.components[i], so both lists must keep the same order. Each setter stores its value
 * and calls Update, which lays out every layer again from the stored state. Before Load there are
 * no layers, so setters then merely store values that Load applies later.
 */
#include "effects/lensflare/LensFlare.h"

#include "lumetra/UImage.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SVGBrush.h"
#include "platform/drawing/Touch.h"
#include "platform/drawing/XUImage.h"

#include <algorithm>

namespace Quorbel::Editor::Effects {

namespace {

constexpr float VectorBox = 300.0f;

bool IsVector(const Resources::LensFlareComponent& component)
{
    return component.type == u"vector";
}

} // namespace

LensFlare::LensFlare(const Resources::LensFlareDetailData& Data)
    : flareData(Data), addedClipart(Data.ComponentnsFile)
{
}

LensFlare::LensFlare(const QString& folderPath) : folderPath(folderPath) {}

// Defined here because the header only forward-declares UImage, and destroying the unique_ptrs in
// textures needs the complete type.
LensFlare::~LensFlare() = default;

void LensFlare::set_Scale(float value)
{
    scale = value;
    Update();
}

void LensFlare::set_BlendMode(LumetraC::BlendModes value)
{
    blendMode = value;
    Update();
}

void LensFlare::set_SourcePoint(QPointF value)
{
    sourcePoint = value;
    Update();
}

void LensFlare::set_DestiantionPoint(QPointF value)
{
    destiantionPoint = value;
    Update();
}

void LensFlare::set_Rotation(double value)
{
    rotation = value;
    Update();
}

void LensFlare::set_Opacity(double value)
{
    opacity = value;
    Update();
}

void LensFlare::set_Hue(double value)
{
    hue = value;
    Update();
}

void LensFlare::Update()
{
    for (std::size_t i = 0; i < lenses.size(); ++i)
        setFlareLayerParams(i);
}

// Computes the layer's whole state from the stored values, so repeated calls give the same result.
// The texture must already be set, since the size comes from it.
void LensFlare::setFlareLayerParams(std::size_t i)
{
    LumetraC::Layer& layer = *lenses[i];
    const Resources::LensFlareComponent& component = flareData.components[static_cast<qsizetype>(i)];
    layer.SetBlendMode(blendMode);
    // Scaled from the texture's size and not from the current width, or each Update would multiply
    // the scale once more.
    layer.SetWidth(layer.TexturePixelWidth() * scale);
    layer.SetHeight(layer.TexturePixelHeight() * scale);
    layer.SetAlpha(static_cast<float>(opacity));
    layer.SetHueValue(static_cast<float>(hue));
    const QPointF s = sourcePoint;
    const QPointF d = destiantionPoint;
    // The offset counts once across and twice down.
    const float halfWidth = layer.Width() * 0.5f;
    const float halfHeight = layer.Height() * 0.5f;
    // Places the layer's centre, then steps back by half its size. With source (100, 100),
    // destination (300, 200), dist 0.5 and pdist 10 the centre is (210, 170); a 40 x 40 layer gets
    // the translation (190, 150).
    layer.SetTranslationX(static_cast<float>((s.x() - halfWidth) + (d.x() - s.x()) * component.dist + component.pdist));
    layer.SetTranslationY(
        static_cast<float>((s.y() - halfHeight) + (d.y() - s.y()) * component.dist + component.pdist * 2));
    layer.SetRotationOriginPoint(QPointF(halfWidth, halfHeight));
    layer.SetRotation(component.rotatable ? static_cast<float>(rotation) : 0.0f);
}

// The longer side becomes 300: 600 x 200 gives 300 x 100, 200 x 600 gives 100 x 300, and a square
// gives 300 x 300.
QSizeF LensFlare::VectorTextureSize(QSizeF drawing)
{
    const auto wb = static_cast<float>(drawing.width());
    const auto hb = static_cast<float>(drawing.height());
    if (wb > hb)
        return {VectorBox, VectorBox * hb / wb};
    return {VectorBox * wb / hb, VectorBox};
}

// Expects to start without layers, because the new layer's index in lenses also selects its
// component. Layers are added one by one, so an exception leaves the earlier ones in place.
QCoro::Task<void> LensFlare::Load(std::shared_ptr<LumetraC::DrawingContext> context)
{
    if (!addedClipart)
        co_return;
    // The list is copied: the files stay whatever happens to the flare's own.
    const QList<IO::WFile> files = *addedClipart;
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Fewer files than components is accepted; the remaining components simply get no layer.
        if (i >= flareData.components.size())
            throw std::out_of_range("the flare has more files than components");
        auto texture = std::make_unique<Lumetra::UImage>(std::make_shared<LumetraC::XUImage>());
        auto layer = std::make_shared<LumetraC::Layer>();
        if (IsVector(flareData.components[i])) {
            auto parsing = svgParser.ParseSvgFile(files[i]);
            const std::shared_ptr<LumetraC::SVGBean> bean = co_await parsing;
            const QSizeF size = VectorTextureSize(bean->ViewBox().size());
            // A vector file has no pixel size of its own, so a texture of the fitted size is
            // created first and the brush then draws the SVG at that same size.
            texture->Load(LumetraC::BitmapInfo(static_cast<float>(size.width()), static_cast<float>(size.height())),
                          *context);
            layer->SetTexture(texture->InnerUImage());
            auto brush = std::make_shared<LumetraC::SVGBrush>(bean);
            brush->Add(LumetraC::Touch{});
            brush->SetSize(static_cast<float>(size.width()), static_cast<float>(size.height()));
            brush->End();
            layer->AddBrush(brush);
        } else {
            auto decoding = texture->LoadAsync(files[i], *context);
            co_await decoding;
            layer->SetTexture(texture->InnerUImage());
        }
        lenses.push_back(std::move(layer));
        textures.push_back(std::move(texture));
        // Runs after the push because it looks the layer up in lenses; it applies the settings
        // made before or during loading.
        setFlareLayerParams(lenses.size() - 1);
        flaresCount += 1;
    }
}

// Tests the upright box of each layer, without its rotation; points exactly on an edge do not
// count.
bool LensFlare::ContainsTouch(double x, double y) const
{
    for (const std::shared_ptr<LumetraC::Layer>& layer : lenses) {
        const float left = layer->TranslationX();
        const float top = layer->TranslationY();
        const float right = left + layer->Width();
        const float bottom = top + layer->Height();
        if (left < x && x < right && top < y && y < bottom)
            return true;
    }
    return false;
}

// Rotation turns a layer about its own centre, so this point stays correct for a rotated layer
// too.
QPointF LensFlare::SingleLensFlareCenter() const
{
    // Without layers there is nothing to turn about but the light itself.
    if (lenses.empty())
        return sourcePoint;
    const LumetraC::Layer& first = *lenses.front();
    return {first.TranslationX() + first.Width() * 0.5f, first.TranslationY() + first.Height() * 0.5f};
}

void LensFlare::BringToFront(LumetraC::DrawEngine& engine)
{
    // A layer the engine lacks (Load adds none) joins it on top; AddLayer
    // leaves one it already holds where it is.
    for (const std::shared_ptr<LumetraC::Layer>& layer : lenses) {
        engine.AddLayer(layer);
        engine.BringToFront(layer);
    }
}

// Positions are ignored: two layers 100 wide side by side give 100, not 200.
double LensFlare::GetLensFlareUnionWidth() const
{
    float widest = 0;
    for (const std::shared_ptr<LumetraC::Layer>& layer : lenses)
        widest = std::max(widest, layer->Width());
    return widest;
}

double LensFlare::GetLensFlareUnionHeight() const
{
    float tallest = 0;
    for (const std::shared_ptr<LumetraC::Layer>& layer : lenses)
        tallest = std::max(tallest, layer->Height());
    return tallest;
}

} // namespace Quorbel::Editor::Effects
