#include "platform/drawing/GradientMaskBrush.h"
#include "platform/drawing/PixelMath.h"
#include "platform/tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace LumetraC {
namespace {

using Testing::FilledTexture;
using Testing::LayerOf;
using Testing::TextureOf;

enum class Source { Opaque, Translucent, Transparent };

// Every pixel differs from its neighbours, so a fade shifted by one pixel or
// rounded differently in one channel changes the bytes.
QImage SourcePicture(QSize size, Source kind)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int a = kind == Source::Opaque ? 255 : kind == Source::Transparent ? 0 : (x * 37 + y * 11) % 256;
            row[x] = qRgba((x * 13 + y * 3) % 256 * a / 255, (y * 17 + x) % 256 * a / 255, (x * y + 7) % 256 * a / 255,
                           a);
        }
    }
    return image;
}

// The fill as the brush computed it pixel by pixel from its opacity function;
// the brush's own fill must give the same bytes.
QImage ReferenceFill(const GradientMaskBrush& brush, const QImage& source, QSize size)
{
    QImage out = source.size() == size ? source.copy()
                                       : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out = PixelMath::ToTextureFormat(out);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const float k = brush.OpacityAt(QPointF(x + 0.5, y + 0.5), size);
            const QRgb p = row[x];
            row[x] = qRgba(static_cast<int>(qRed(p) * k + 0.5f), static_cast<int>(qGreen(p) * k + 0.5f),
                           static_cast<int>(qBlue(p) * k + 0.5f), static_cast<int>(qAlpha(p) * k + 0.5f));
        }
    }
    return out;
}

QImage Fill(const std::shared_ptr<GradientMaskBrush>& brush, QSize size)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    auto layer = LayerOf(FilledTexture(size.width(), size.height(), Qt::transparent));
    engine.AddLayer(layer);
    layer->AddBrush(brush);
    brush->Add({});
    Testing::RenderOffscreen(context, engine, size);
    return layer->GetTexture()->Pixels().copy();
}

// FNV-1a over the channels, independent of the byte order of the machine.
void HashInto(std::uint64_t& hash, const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            for (int channel : {qAlpha(row[x]), qRed(row[x]), qGreen(row[x]), qBlue(row[x])})
                hash = (hash ^ static_cast<std::uint64_t>(channel)) * 1099511628211ull;
    }
}

// The first pixel where two images of one size differ, as text, or empty.
std::string FirstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size() || actual.format() != expected.format())
        return "size or format differs";
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x)
            if (a[x] != e[x])
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(a[x], 8, 16, QLatin1Char('0'))
                    .arg(e[x], 8, 16, QLatin1Char('0'))
                    .toStdString();
    }
    return {};
}

struct Case {
    bool linear;
    float angle;
    float stop;
    float radius;
    QSize size;
    Source source;
    QSize sourceSize; // the target size when empty
};

std::string Describe(const Case& c)
{
    return (c.linear ? "linear angle " + std::to_string(c.angle) : "radial radius " + std::to_string(c.radius)) +
           " stop " + std::to_string(c.stop) + " size " + std::to_string(c.size.width()) + "x" +
           std::to_string(c.size.height()) + " source " + std::to_string(static_cast<int>(c.source)) +
           (c.sourceSize.isEmpty() ? "" : " scaled");
}

const std::vector<QSize> kSizes{{1, 1}, {2, 1}, {37, 11}, {11, 37}, {301, 203}};
const std::vector<Source> kSources{Source::Opaque, Source::Translucent, Source::Transparent};
const std::vector<float> kStops{0.f, 0.3f, 0.5f, 1.f};

std::vector<Case> LinearCases()
{
    std::vector<Case> cases;
    for (float angle : {0.f, 45.f, 90.f, 135.f, 180.f, 270.f, 17.3f, -33.3f, 412.5f, 359.99f})
        for (float stop : kStops)
            for (QSize size : kSizes)
                for (Source source : kSources)
                    cases.push_back({true, angle, stop, 0, size, source, {}});
    return cases;
}

std::vector<Case> RadialCases()
{
    std::vector<Case> cases;
    for (float radius : {0.f, 35.5f, 70.f, 100.f, 160.f})
        for (float stop : kStops)
            for (QSize size : kSizes)
                for (Source source : kSources)
                    cases.push_back({false, 0, stop, radius, size, source, {}});
    return cases;
}

// Settings the controls never send and sources of another size.
std::vector<Case> OddCases()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<Case> cases;
    for (bool linear : {true, false}) {
        for (QSize size : {QSize(37, 11), QSize(301, 203)}) {
            cases.push_back({linear, nan, 0.3f, 70, size, Source::Translucent, {}});
            cases.push_back({linear, inf, nan, nan, size, Source::Translucent, {}});
            cases.push_back({linear, 30, -0.5f, -20, size, Source::Opaque, {}});
            cases.push_back({linear, 1e20f, 3.f, 1e6f, size, Source::Opaque, {}});
            cases.push_back({linear, 60, 0.3f, 70, size, Source::Translucent, QSize(50, 40)});
            cases.push_back({linear, 60, 0.3f, 70, size, Source::Opaque, QSize(7, 900)});
        }
        // Large enough for distances and ramps that small pictures never reach.
        cases.push_back({linear, 23.7f, 0.3f, 70, QSize(1999, 1501), Source::Opaque, {}});
    }
    return cases;
}

std::shared_ptr<GradientMaskBrush> BrushFor(const Case& c, const QImage& source)
{
    auto info = std::make_shared<GradientInfo>();
    info->m_gradientMode = c.linear;
    info->m_angle = c.angle;
    info->m_gradientStop = c.stop;
    info->m_radiusCoefficient = c.radius;
    info->SourceImage = TextureOf(source);
    return std::make_shared<GradientMaskBrush>(info);
}

// Fills every case, checks it against the per-pixel reference and returns the
// hash of all the fills.
std::uint64_t CheckCases(const std::vector<Case>& cases)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const Case& c : cases) {
        const QImage source = SourcePicture(c.sourceSize.isEmpty() ? c.size : c.sourceSize, c.source);
        const auto brush = BrushFor(c, source);
        const QImage filled = Fill(brush, c.size);
        EXPECT_EQ(FirstDifference(filled, ReferenceFill(*brush, source, c.size)), "") << Describe(c);
        HashInto(hash, filled);
    }
    return hash;
}

// The hashes are those of the fills before the fill was made fast; a change
// here is a change of what the user sees.
TEST(GradientMaskBrush, LinearFillsKeepTheirBytes)
{
    EXPECT_EQ(CheckCases(LinearCases()), 16818874340749630909ull);
}

TEST(GradientMaskBrush, RadialFillsKeepTheirBytes)
{
    EXPECT_EQ(CheckCases(RadialCases()), 1428035053159166026ull);
}

TEST(GradientMaskBrush, OddSettingsAndScaledSourcesKeepTheirBytes)
{
    EXPECT_EQ(CheckCases(OddCases()), 11248496878711265459ull);
}

// Small layers whose pixel centres lie where a distance a unit in the last
// place off would round to another opacity: the fill must give the opacity
// of the distance the reference takes there.
TEST(GradientMaskBrush, RadialFillsAtRoundingBoundariesMatchTheReference)
{
    std::vector<Case> cases;
    for (QSize size : {QSize(2, 2), QSize(4, 4), QSize(2, 11), QSize(4, 3)})
        for (float stop : {0.f, 0.1f, 0.5f, 1.f})
            for (float radius : {0.f, 50.f})
                cases.push_back({false, 0, stop, radius, size, Source::Opaque, {}});
    CheckCases(cases);
}

} // namespace
} // namespace LumetraC
