// Every blend mode against its formula, on a table of colour and alpha
// pairs composed by the engine exactly as a page composes its layers.
#include "platform/drawing/Blending.h"
#include "platform/tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace LumetraC {
namespace {

using Testing::LayerOf;
using Testing::RenderOffscreen;
using Testing::TextureOf;

// Holds straight colours from 0 to 1 in the table, but premultiplied values from 0 to 255 when
// returned by Expected. Doubles keep the expected values free of rounding.
struct Rgba {
    double r, g, b, a;
};

// Backdrop and layer colours (straight, 0..1) chosen to reach both sides of
// every branch of the formulas: dark and light, below and above one half,
// pure 0 and 1, partly transparent on either side, and a transparent layer.
const std::array<std::pair<Rgba, Rgba>, 7> kCases = {{
    {{0.2, 0.5, 0.9, 1.0}, {0.8, 0.3, 0.1, 1.0}},
    {{0.9, 0.1, 0.6, 1.0}, {0.4, 0.7, 0.85, 0.6}},
    {{0.3, 0.3, 0.3, 0.5}, {0.6, 0.2, 0.9, 0.8}},
    {{0.0, 1.0, 0.25, 1.0}, {1.0, 0.0, 0.5, 1.0}},
    {{0.7, 0.4, 0.1, 1.0}, {0.0, 0.0, 0.0, 0.0}},
    {{0.55, 0.15, 0.75, 0.8}, {0.45, 0.65, 0.2, 0.4}},
    {{0.0, 0.0, 0.0, 0.0}, {0.35, 0.8, 0.6, 0.9}},
}};

// Puts case i at column i, so one render covers the whole table. Colours are rounded to bytes,
// such as 0.85 * 255 = 216.75 to 217; the expected values are later computed from the textures'
// bytes, so this rounding does not count as an error.
QImage Row(bool backdrop)
{
    QImage image(static_cast<int>(kCases.size()), 1, QImage::Format_ARGB32);
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        const Rgba& c = backdrop ? kCases[i].first : kCases[i].second;
        image.setPixel(static_cast<int>(i), 0,
                       qRgba(std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255),
                             std::lround(c.a * 255)));
    }
    return image;
}

// --- the reference formulas, written out from the W3C recommendation and
// the published definitions of the other modes ---

double Lum(const std::array<double, 3>& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }

// Pulls channels that left 0..1 back towards the luminosity without changing it. For {1.2, 0.5,
// 0.5} the luminosity is 0.71 and the factor 0.29 / 0.49, giving about {1, 0.586, 0.586}, again
// 0.71. With a luminosity within 0..1 neither divisor can be 0, since each is used only when n < 0
// or x > 1.
std::array<double, 3> ClipColor(std::array<double, 3> c)
{
    const double l = Lum(c);
    const double n = std::min({c[0], c[1], c[2]});
    const double x = std::max({c[0], c[1], c[2]});
    for (double& v : c) {
        if (n < 0)
            v = l + (v - l) * l / (l - n);
    }
    for (double& v : c) {
        if (x > 1)
            v = l + (v - l) * (1 - l) / (x - l);
    }
    return c;
}

// The weights in Lum add up to 1, so adding d to every channel moves the luminosity by exactly d.
// The shift can push channels out of range, which is why ClipColor comes last.
std::array<double, 3> SetLum(std::array<double, 3> c, double l)
{
    const double d = l - Lum(c);
    for (double& v : c)
        v += d;
    return ClipColor(c);
}

double Sat(const std::array<double, 3>& c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

// Sorts indexes rather than values, so each result lands in its own channel. {0.2, 0.8, 0.5} with
// s = 0.3 becomes {0, 0.3, 0.15}: the smallest goes to 0, the largest to s, and the middle keeps
// its relative place. A grey has no spread to scale and gives all zeros, which also avoids
// dividing by 0.
std::array<double, 3> SetSat(std::array<double, 3> c, double s)
{
    std::array<int, 3> order = {0, 1, 2};
    std::sort(order.begin(), order.end(), [&](int a, int b) { return c[a] < c[b]; });
    const double min = c[order[0]], mid = c[order[1]], max = c[order[2]];
    std::array<double, 3> out{};
    if (max > min) {
        out[order[1]] = (mid - min) * s / (max - min);
        out[order[2]] = s;
    }
    return out;
}

double Channel(BlendModes mode, double b, double s)
{
    // The order of the tests matters where both limits meet: a backdrop of 1 under a source of 0
    // stays 1. The second test keeps the division away from 0. In dodge, likewise, a backdrop of 0
    // stays 0 even under a source of 1.
    auto burn = [](double cb, double cs) { return cb >= 1 ? 1.0 : cs <= 0 ? 0.0 : 1 - std::min(1.0, (1 - cb) / cs); };
    auto dodge = [](double cb, double cs) { return cb <= 0 ? 0.0 : cs >= 1 ? 1.0 : std::min(1.0, cb / (1 - cs)); };
    auto hard = [](double cb, double cs) { return cs <= 0.5 ? cb * 2 * cs : cb + (2 * cs - 1) - cb * (2 * cs - 1); };
    switch (mode) {
    case BlendModes::Multiply: return b * s;
    case BlendModes::Screen: return b + s - b * s;
    case BlendModes::Darken: return std::min(b, s);
    case BlendModes::Lighten: return std::max(b, s);
    case BlendModes::ColorBurn: return burn(b, s);
    case BlendModes::LinearBurn: return std::max(0.0, b + s - 1);
    case BlendModes::ColorDodge: return dodge(b, s);
    case BlendModes::LinearDodge: return std::min(1.0, b + s);
    // Overlay is hard light with the roles swapped, so the backdrop picks the branch. For b = 0.2
    // and s = 0.8 that is 0.8 * 2 * 0.2 = 0.32.
    case BlendModes::Overlay: return hard(s, b);
    case BlendModes::SoftLight: {
        if (s <= 0.5)
            return b - (1 - 2 * s) * b * (1 - b);
        // The two curves meet at b = 0.25, where both give 0.5. At s = 0.5 the whole formula
        // yields b, so the branches on s join as well.
        const double d = b <= 0.25 ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
        return b + (2 * s - 1) * (d - b);
    }
    case BlendModes::HardLight: return hard(b, s);
    // Each half of the source range is stretched to 0..1 before use: s = 0.6 becomes a dodge by
    // 0.2, so b = 0.3 gives 0.3 / 0.8 = 0.375. At s = 0.5 the burn by 1 returns b.
    case BlendModes::VivifLight: return s <= 0.5 ? burn(b, 2 * s) : dodge(b, 2 * s - 1);
    case BlendModes::LinearLight: return std::clamp(b + 2 * s - 1, 0.0, 1.0);
    case BlendModes::PinLight: return s <= 0.5 ? std::min(b, 2 * s) : std::max(b, 2 * s - 1);
    // A sum of exactly 1 counts as full: 0.2 and 0.8 give 1, while 0.5 and 0.3 give 0.
    case BlendModes::HardMix: return b + s >= 1 ? 1.0 : 0.0;
    case BlendModes::Difference: return std::abs(b - s);
    case BlendModes::Exclusion: return b + s - 2 * b * s;
    case BlendModes::Subtract: return std::max(0.0, b - s);
    // A source of 0 gives 1 over any positive backdrop, and 0 over 0 gives 0.
    case BlendModes::Division: return s <= 0 ? (b <= 0 ? 0.0 : 1.0) : std::min(1.0, b / s);
    // A mode with no case here is treated like Normal, so a newly added mode needs its own formula
    // before the table can test it.
    default: return s;
    }
}

// Modes that need all three channels at once are handled here; the rest go through Channel one
// channel at a time.
std::array<double, 3> Blend(BlendModes mode, const std::array<double, 3>& b, const std::array<double, 3>& s)
{
    switch (mode) {
    // Saturation is set first because SetSat changes the luminosity; SetLum then restores the one
    // wanted.
    case BlendModes::Hue: return SetLum(SetSat(s, Sat(b)), Lum(b));
    case BlendModes::Saturation: return SetLum(SetSat(b, Sat(s)), Lum(b));
    case BlendModes::Color: return SetLum(s, Lum(b));
    case BlendModes::Luminosity: return SetLum(b, Lum(s));
    // The comparison is strict, so with equal luminosity the backdrop stays. The chosen colour is
    // taken whole, never mixed by channel.
    case BlendModes::DarkenColor: return Lum(s) < Lum(b) ? s : b;
    case BlendModes::LighterColor: return Lum(s) > Lum(b) ? s : b;
    case BlendModes::Normal: return s;
    default: return {Channel(mode, b[0], s[0]), Channel(mode, b[1], s[1]), Channel(mode, b[2], s[2])};
    }
}

// The composite of one premultiplied layer pixel over one premultiplied
// backdrop pixel, premultiplied, 0..255.
Rgba Expected(BlendModes mode, QRgb backdrop, QRgb layer, double layerAlpha)
{
    const double ab = qAlpha(backdrop) / 255.0;
    // The layer's own alpha scales that of the pixel: 0.6 in both gives 0.36.
    const double as = qAlpha(layer) / 255.0 * layerAlpha;
    auto straight = [](QRgb p) {
        const double a = qAlpha(p);
        // Dividing a premultiplied byte by the alpha byte gives the straight colour: red 64 at
        // alpha 128 is 0.5. A transparent pixel has no colour to recover and counts as black,
        // which avoids dividing by 0.
        return std::array<double, 3>{a > 0 ? qRed(p) / a : 0, a > 0 ? qGreen(p) / a : 0, a > 0 ? qBlue(p) / a : 0};
    };
    const std::array<double, 3> cb = straight(backdrop);
    const std::array<double, 3> cs = straight(layer);
    const std::array<double, 3> mixed = Blend(mode, cb, cs);
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[i] = as * (1 - ab) * cs[i] + ab * (1 - as) * cb[i] + as * ab * mixed[i];
    return {out[0] * 255, out[1] * 255, out[2] * 255, (as + ab - as * ab) * 255};
}

// Composes the table in `mode` at the layer's alpha and returns the row.
QImage Compose(BlendModes mode, float alpha, QImage* backdropPixels = nullptr, QImage* layerPixels = nullptr)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    auto bottom = LayerOf(TextureOf(Row(true)));
    auto top = LayerOf(TextureOf(Row(false)));
    top->SetBlendMode(mode);
    top->SetAlpha(alpha);
    // Layers are composed in the order they are added, so the backdrop has to come first.
    engine.AddLayer(bottom);
    engine.AddLayer(top);
    // Hands out the textures' own pixels, so that Expected starts from the same bytes as the
    // engine.
    if (backdropPixels)
        *backdropPixels = bottom->GetTexture()->Pixels();
    if (layerPixels)
        *layerPixels = top->GetTexture()->Pixels();
    return RenderOffscreen(context, engine, QSize(static_cast<int>(kCases.size()), 1));
}

class BlendModeFormula : public testing::TestWithParam<BlendModes> {};

TEST_P(BlendModeFormula, MatchesTheFormulaOnTheTable)
{
    // The second pass checks that the layer's alpha is applied on top of the alpha of its pixels.
    for (float alpha : {1.0f, 0.6f}) {
        QImage backdrop, layer;
        const QImage out = Compose(GetParam(), alpha, &backdrop, &layer);
        for (int i = 0; i < out.width(); ++i) {
            const Rgba want = Expected(GetParam(), backdrop.pixel(i, 0), layer.pixel(i, 0), alpha);
            const QRgb got = out.pixel(i, 0);
            SCOPED_TRACE(testing::Message() << BlendModeName(GetParam()) << " case " << i << " alpha " << alpha);
            // The engine yields whole bytes and the formula fractions, so a small gap is allowed:
            // for an expected 100.5, results from 99 to 102 pass.
            EXPECT_NEAR(qRed(got), want.r, 1.6);
            EXPECT_NEAR(qGreen(got), want.g, 1.6);
            EXPECT_NEAR(qBlue(got), want.b, 1.6);
            EXPECT_NEAR(qAlpha(got), want.a, 1.6);
        }
    }
}

// CutImage and Dissolve are absent because Blend has no formula for them; they have tests of their
// own below. The names become part of the test names, so BlendModeName must give each mode a
// distinct one of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    AllFormulaModes, BlendModeFormula,
    testing::Values(BlendModes::Normal, BlendModes::Multiply, BlendModes::Screen, BlendModes::Darken,
                    BlendModes::Lighten, BlendModes::ColorBurn, BlendModes::LinearBurn, BlendModes::DarkenColor,
                    BlendModes::LighterColor, BlendModes::ColorDodge, BlendModes::LinearDodge, BlendModes::Overlay,
                    BlendModes::SoftLight, BlendModes::HardLight, BlendModes::VivifLight, BlendModes::LinearLight,
                    BlendModes::PinLight, BlendModes::HardMix, BlendModes::Difference, BlendModes::Exclusion,
                    BlendModes::Hue, BlendModes::Saturation, BlendModes::Color, BlendModes::Luminosity,
                    BlendModes::Subtract, BlendModes::Division),
    [](const testing::TestParamInfo<BlendModes>& info) { return std::string(BlendModeName(info.param)); });

TEST(BlendModeCutImage, KeepsTheBackdropOnlyWhereTheLayerIsOpaque)
{
    QImage backdrop, layer;
    const QImage out = Compose(BlendModes::CutImage, 1.f, &backdrop, &layer);
    for (int i = 0; i < out.width(); ++i) {
        // The layer's colour plays no part; only its alpha scales the backdrop, in all four
        // channels.
        const double k = qAlpha(layer.pixel(i, 0)) / 255.0;
        const QRgb b = backdrop.pixel(i, 0);
        const QRgb got = out.pixel(i, 0);
        SCOPED_TRACE(i);
        // Compared exactly, since the tolerance below would let a leftover value of 1 through.
        if (qAlpha(layer.pixel(i, 0)) == 0) {
            EXPECT_EQ(got, 0u) << "all four bytes must be 0 where the cut layer is transparent";
            continue;
        }
        EXPECT_NEAR(qRed(got), qRed(b) * k, 1);
        EXPECT_NEAR(qGreen(got), qGreen(b) * k, 1);
        EXPECT_NEAR(qBlue(got), qBlue(b) * k, 1);
        EXPECT_NEAR(qAlpha(got), qAlpha(b) * k, 1);
    }
}

TEST(BlendModeCutImage, ClearsEverythingOutsideTheLayer)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    engine.AddLayer(LayerOf(Testing::FilledTexture(8, 8, Qt::red)));
    auto cut = LayerOf(Testing::FilledTexture(2, 2, Qt::white));
    cut->SetTranslationX(3);
    cut->SetTranslationY(3);
    cut->SetBlendMode(BlendModes::CutImage);
    engine.AddLayer(cut);
    const QImage out = RenderOffscreen(context, engine, QSize(8, 8));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // A 2 by 2 layer moved by 3 covers columns and rows 3 and 4. All other pixels must be
            // 0, although the cut layer does not reach them.
            const bool inside = x >= 3 && x < 5 && y >= 3 && y < 5;
            EXPECT_EQ(out.pixel(x, y), inside ? qRgb(255, 0, 0) : 0u) << x << "," << y;
        }
    }
}

TEST(BlendModeCutImage, ALayerWithoutPixelsKeepsNothing)
{
    // A cut keeps the picture below only where it is opaque; a cut layer
    // that has no pixels (yet) keeps nothing, as a transparent one does.
    const auto released = Testing::FilledTexture(4, 4, Qt::white);
    // Disposed before the table is built, so the "released texture" case gets an image that once
    // had pixels.
    released->Dispose();
    struct Case {
        const char* name;
        std::shared_ptr<XUImage> texture;
        float alpha;
    };
    const Case cases[] = {
        {"transparent texture", Testing::FilledTexture(4, 4, Qt::transparent), 1.f},
        {"no texture", nullptr, 1.f},
        {"texture without pixels yet", std::make_shared<XUImage>(), 1.f},
        {"texture without pixels, half opaque layer", std::make_shared<XUImage>(), 0.5f},
        {"released texture", released, 1.f},
        {"texture of no pixels", TextureOf(QImage()), 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = std::make_shared<DrawingContext>();
        DrawEngine engine(context);
        // A background colour is set so that the zeros expected below also show that it does not
        // come through the cut.
        engine.SetScreenBackgroundColor(Qt::blue);
        engine.AddLayer(LayerOf(Testing::FilledTexture(4, 4, Qt::red)));
        auto cut = std::make_shared<Layer>();
        cut->SetTexture(c.texture);
        cut->SetBlendMode(BlendModes::CutImage);
        cut->SetAlpha(c.alpha);
        engine.AddLayer(cut);
        const QImage out = RenderOffscreen(context, engine, QSize(4, 4));
        // Stops here if the size is wrong, so the loops below do not read outside the image.
        ASSERT_EQ(out.size(), QSize(4, 4));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(out.pixel(x, y), 0u) << x << "," << y;
    }
}

TEST(BlendModeDissolve, ReplacesByTheSeededThresholdAndIsRepeatable)
{
    const int n = 400;
    QImage layerRow(n, 1, QImage::Format_ARGB32);
    // One colour and one alpha for the whole row, so only the position decides which pixels are
    // replaced.
    layerRow.fill(qRgba(0, 255, 0, 128));
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    engine.AddLayer(LayerOf(Testing::FilledTexture(n, 1, Qt::blue)));
    auto top = LayerOf(TextureOf(layerRow));
    top->SetBlendMode(BlendModes::Dissolve);
    engine.AddLayer(top);
    const QImage first = RenderOffscreen(context, engine, QSize(n, 1));
    // Rendered again with the same engine and layers: the pattern must not change from one frame
    // to the next.
    const QImage second = RenderOffscreen(context, engine, QSize(n, 1));
    EXPECT_EQ(first, second);
    // Read back from the texture to compare with the stored alpha, 128 / 255 or about 0.502.
    const double alpha = qAlpha(top->GetTexture()->Pixels().pixel(0, 0)) / 255.0;
    int replaced = 0;
    for (int x = 0; x < n; ++x) {
        // The comparison is strict: a pixel whose threshold equals the alpha keeps the backdrop. A
        // replaced pixel is fully opaque green, not a mix of green and blue.
        const bool replace = Blending::DissolveThreshold(x, 0) < alpha;
        EXPECT_EQ(first.pixel(x, 0), replace ? qRgb(0, 255, 0) : qRgb(0, 0, 255)) << x;
        replaced += replace ? 1 : 0;
    }
    // Allows 160 to 240 replaced pixels out of 400, which catches thresholds that are uneven along
    // the row.
    EXPECT_NEAR(replaced, n / 2, n / 10) << "about half the pixels at half alpha";
}

} // namespace
} // namespace LumetraC
