/*
 * Copies the look of a laid item into a map of plain values and puts such a map back onto an item.
 * Read and Apply use the same key constants, so what one writes the other finds. Apply goes
 * setting by setting: a number or flag the map lacks falls back to the item's current value, while
 * colour and shadow are not touched at all without their key. Tilt and skew are held twice, by the
 * layer and by the control, and Apply writes both so that they stay in step.
 */
#include "editor/toolpages/LaidItemLook.h"

#include "editor/sprites/SpriteBase.h"
#include "platform/drawing/BlendModes.h"
#include "platform/drawing/Layer.h"

#include <QColor>

namespace Quorbel::Editor::LaidItemLook {
namespace {

const QString Alpha = QStringLiteral("alpha");
const QString Hue = QStringLiteral("hue");
const QString Blend = QStringLiteral("blend");
// A reference to the header's key, so this code and users of FillKey cannot drift apart.
const QString& Fill = FillKey;
const QString Shadow = QStringLiteral("shadow");
const QString ShadowBlur = QStringLiteral("shadowBlur");
const QString ShadowX = QStringLiteral("shadowX");
const QString ShadowY = QStringLiteral("shadowY");
const QString TiltX = QStringLiteral("tiltX");
const QString TiltY = QStringLiteral("tiltY");
const QString SkewX = QStringLiteral("skewX");
const QString SkewY = QStringLiteral("skewY");
const QString FlipH = QStringLiteral("flipH");
const QString FlipV = QStringLiteral("flipV");

// The stored value of key, or fallback where the state has none.
double Number(const QVariantMap& state, const QString& key, double fallback)
{
    const auto found = state.constFind(key);
    return found == state.constEnd() ? fallback : found->toDouble();
}

bool Flag(const QVariantMap& state, const QString& key, bool fallback)
{
    const auto found = state.constFind(key);
    return found == state.constEnd() ? fallback : found->toBool();
}

} // namespace

QVariantMap Read(const SpriteBase& item)
{
    const LumetraC::Layer& layer = *item.Layer();
    // Doubles throughout: the saved session takes no single-precision values.
    return {{Alpha, item.Alpha()},
            {Hue, item.Hue()},
            {Blend, static_cast<int>(item.Blendmode())},
            // The saved session is JSON: the colour goes as one ARGB number.
            {Fill, static_cast<double>(item.Color().rgba())},
            {Shadow, item.hasShadow},
            {ShadowBlur, static_cast<double>(item.shadowBlur)},
            {ShadowX, static_cast<double>(item.ShadowPosX)},
            {ShadowY, static_cast<double>(item.ShadowPosY)},
            {TiltX, static_cast<double>(layer.RotationX())},
            {TiltY, static_cast<double>(layer.RotationY())},
            {SkewX, item.CTcontent().SkewX},
            {SkewY, item.CTcontent().SkewY},
            {FlipH, layer.IsFlippedHorizontally()},
            {FlipV, layer.IsFlippedVertically()}};
}

void Apply(SpriteBase& item, const QVariantMap& state)
{
    LumetraC::Layer& layer = *item.Layer();
    item.SetAlpha(Number(state, Alpha, item.Alpha()));
    item.SetHue(Number(state, Hue, item.Hue()));
    // A stored number that ToBlendMode gives no mode for leaves the item's blend as it is.
    if (const auto blend = LumetraC::ToBlendMode(static_cast<int>(Number(state, Blend, static_cast<int>(item.Blendmode())))))
        item.SetBlendmode(*blend);
    // The way through double loses nothing, as a double holds every 32-bit number exactly: opaque
    // white, 4294967295, comes back unchanged.
    if (state.contains(Fill))
        item.SetColor(QColor::fromRgba(static_cast<QRgb>(state.value(Fill).toDouble())));
    // This key decides for the whole group: without it, a blur or offset in the map is not read
    // either. A stored false still passes the blur and offsets on, with the shadow off.
    if (state.contains(Shadow))
        item.SetShadow(static_cast<float>(Number(state, ShadowBlur, item.shadowBlur)),
                       static_cast<float>(Number(state, ShadowX, item.ShadowPosX)),
                       static_cast<float>(Number(state, ShadowY, item.ShadowPosY)), state.value(Shadow).toBool());

    // The tilt is the layer's; the control shows it mirrored, as the tilt
    // pad leaves it.
    layer.SetRotationX(static_cast<float>(Number(state, TiltX, layer.RotationX())));
    layer.SetRotationY(static_cast<float>(Number(state, TiltY, layer.RotationY())));
    // Changes a copy, so the other fields of the projection keep their values. The angles are read
    // back from the layer: 15 there gives -15 here.
    Platform::PlaneProjection projection = item.PP();
    projection.RotationX = -layer.RotationX();
    projection.RotationY = -layer.RotationY();
    item.SetPP(projection);

    // Again a copy of the current transform, of which only the two skews change; the layer then
    // gets the same two numbers.
    Platform::CompositeTransform skew = item.CTcontent();
    skew.SkewX = Number(state, SkewX, skew.SkewX);
    skew.SkewY = Number(state, SkewY, skew.SkewY);
    item.SetCTcontent(skew);
    layer.SetSkewX(static_cast<float>(skew.SkewX));
    layer.SetSkewY(static_cast<float>(skew.SkewY));

    // The control's mirroring is its render transform's sign, kept with its
    // scale; the layer's is a flag of its own.
    if (Flag(state, FlipH, layer.IsFlippedHorizontally()) != layer.IsFlippedHorizontally())
        layer.FlipHorizontal();
    // The flip calls take no target state, so each is made only where the wanted and the current
    // state differ; applying the same map again flips nothing.
    if (Flag(state, FlipV, layer.IsFlippedVertically()) != layer.IsFlippedVertically())
        layer.FlipVertical();
}

} // namespace Quorbel::Editor::LaidItemLook
