// The whole-picture brushes: each paints its output over its layer when a
// touch arrives, from its settings at that moment.
#include "platform/drawing/BlurBrush.h"
#include "platform/drawing/BorderBrush.h"
#include "platform/drawing/BrushSettingsPreview.h"
#include "platform/drawing/ColorBrush.h"
#include "platform/drawing/GaussianBlur.h"
#include "platform/drawing/GradientMaskBrush.h"
#include "platform/drawing/PatterFillBrush.h"
#include "platform/drawing/SVGBrush.h"
#include "platform/drawing/Sampling.h"
#include "platform/drawing/TextBrush.h"
#include "platform/drawing/TiltShiftBrush.h"
#include "platform/drawing/TinyPlanetBrush.h"
#include "platform/drawing/TintoraBrush.h"
#include "platform/tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace LumetraC {
namespace {

using Testing::FilledTexture;
using Testing::Gradient;
using Testing::LayerOf;
using Testing::MaxChannelDifference;
using Testing::TextureOf;

// Adds the brush to a blank layer of the given size, touches it and draws;
// returns the layer's texture.
QImage Paint(const std::shared_ptr<IBrush>& brush, QSize size, std::shared_ptr<Layer> layer = nullptr)
{
    // Context and engine are new for each call, so calls share nothing but the brush and a layer
    // that the caller passes in.
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    // Tests that need something under the brush pass their own layer; the others get a transparent
    // one, so earlier paints cannot show through.
    if (!layer)
        layer = LayerOf(FilledTexture(size.width(), size.height(), Qt::transparent));
    engine.AddLayer(layer);
    layer->AddBrush(brush);
    brush->Add({});
    Testing::RenderOffscreen(context, engine, size);
    // A deep copy, so a later paint on the same layer leaves this result alone.
    return layer->GetTexture()->Pixels().copy();
}

// The weights add up to 1, so the mean lies between 0 and 255. The image must not be empty, as its
// pixel count is the divisor.
double MeanLuma(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum += 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
        }
    return sum / (image.width() * image.height());
}

TEST(ColorBrush, NeutralSettingsKeepThePictureAndEachToneMovesItTheRightWay)
{
    auto info = std::make_shared<ColorBrushInfo>();
    info->SourceImage = TextureOf(Gradient(40, 30));
    const QImage neutral = Paint(std::make_shared<ColorBrush>(info), QSize(40, 30));
    // One step of difference is allowed for rounding.
    EXPECT_LE(MaxChannelDifference(neutral, Gradient(40, 30)), 1);

    info->BrightnessValue = 0.5f;
    EXPECT_GT(MeanLuma(Paint(std::make_shared<ColorBrush>(info), QSize(40, 30))), MeanLuma(neutral) + 10);
    // Each tone goes back to its neutral value before the next one is set, so that every
    // comparison shows the effect of one setting.
    info->BrightnessValue = 0;
    info->ContrastValue = 0.5f;
    const QImage contrasty = Paint(std::make_shared<ColorBrush>(info), QSize(40, 30));
    EXPECT_LT(qRed(contrasty.pixel(5, 0)), qRed(neutral.pixel(5, 0))) << "darks darker";
    EXPECT_GT(qRed(contrasty.pixel(34, 0)), qRed(neutral.pixel(34, 0))) << "lights lighter";
    info->ContrastValue = 0;
    // Zero is not neutral here as it is for brightness and contrast: it takes all colour out,
    // which the almost equal channels below show.
    info->SaturationValue = 0;
    const QImage grey = Paint(std::make_shared<ColorBrush>(info), QSize(40, 30));
    const QRgb p = grey.pixel(30, 10);
    EXPECT_LE(std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}), 1);
}

TEST(ColorBrush, TheLastBrushPaintedDecidesWithTheValuesOfThatMoment)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    auto layer = LayerOf(TextureOf(Gradient(20, 20)));
    engine.AddLayer(layer);
    auto info = std::make_shared<ColorBrushInfo>();
    info->SourceImage = TextureOf(Gradient(20, 20));
    info->GrayValue = 1;
    auto first = std::make_shared<ColorBrush>(info);
    layer->AddBrush(first);
    first->Add({});
    Testing::RenderOffscreen(context, engine, QSize(20, 20));
    // A second brush on a copy of the settings with the grey undone.
    auto restored = std::make_shared<ColorBrushInfo>(*info);
    // Only the grey differs between the two settings; the copy still has the first one's source
    // picture.
    restored->GrayValue = 0;
    auto second = std::make_shared<ColorBrush>(restored);
    layer->AddBrush(second);
    second->Add({});
    Testing::RenderOffscreen(context, engine, QSize(20, 20));
    // The texture held the grey result before the second brush painted. The colours can only come
    // back because that brush starts from its source picture and not from what the layer shows.
    EXPECT_LE(MaxChannelDifference(layer->GetTexture()->Pixels(), Gradient(20, 20)), 1);
}

TEST(GaussianBlur, SpreadsAPointWithTheRequestedDeviation)
{
    for (float sigma : {2.f, 5.f, 12.f}) {
        // With the point at column 60 there are 60 columns on either side, five deviations even
        // for the largest sigma, so the picture's ends hardly cut the curve.
        QImage impulse(121, 1, QImage::Format_ARGB32_Premultiplied);
        impulse.fill(Qt::transparent);
        impulse.setPixel(60, 0, qRgba(255, 255, 255, 255));
        // Scaling the single row to 121 rows repeats it, which makes the blur along y leave the
        // values as they are.
        QImage column = impulse.scaled(121, 121); // a vertical line: blur along x only matters
        const QImage blurred = GaussianBlur(column, sigma);
        double sum = 0, variance = 0;
        for (int x = 0; x < 121; ++x) {
            // Alpha serves as the weight of each column, and the spread is measured about the
            // known centre, column 60.
            const double w = qAlpha(blurred.pixel(x, 60));
            sum += w;
            variance += w * (x - 60) * (x - 60);
        }
        ASSERT_GT(sum, 0);
        // The 15 percent also covers rounding to whole alpha steps: at sigma 12 the peak is only
        // about 255 / (12 × 2.51) = 8.5, so the far tails round to 0.
        EXPECT_NEAR(std::sqrt(variance / sum), sigma, sigma * 0.15) << "sigma " << sigma;
    }
}

TEST(BlurBrush, BlursItsSourceByTheAmountAndNotAtZero)
{
    QImage edge(60, 20, QImage::Format_ARGB32_Premultiplied);
    edge.fill(Qt::black);
    for (int y = 0; y < 20; ++y)
        for (int x = 30; x < 60; ++x)
            edge.setPixel(x, y, qRgb(255, 255, 255));
    auto brush = std::make_shared<BlurBrush>(TextureOf(edge));
    brush->SetBlur(0);
    // An amount of 0 must give back the source byte for byte, so no tolerance here.
    EXPECT_EQ(MaxChannelDifference(Paint(brush, QSize(60, 20)), edge), 0);
    brush->SetBlur(40); // σ = 40 × 60 / 1000 = 2.4 pixels
    const QImage soft = Paint(brush, QSize(60, 20));
    // The centres of columns 28 and 31 lie 1.5 pixels from the edge at 30, on the dark and the
    // light side, about 0.6 deviations away. An ideal blur gives roughly 68 and 187 there, clear
    // of both bounds.
    EXPECT_GT(qRed(soft.pixel(28, 10)), 20);
    EXPECT_LT(qRed(soft.pixel(31, 10)), 235);
    EXPECT_EQ(qRed(soft.pixel(2, 10)), 0);
    // Column 57 is many deviations from the black half but only about one from the picture's right
    // end, so a full 255 also shows that nothing dark is drawn in from beyond the picture.
    EXPECT_EQ(qRed(soft.pixel(57, 10)), 255);
}

TEST(TiltShiftBrush, BlursOutsideTheFocusShapeAndInvertsOnRequest)
{
    auto shape = std::make_shared<ShapeInfo>();
    shape->MaskImage = TextureOf(Gradient(100, 100));
    shape->IsRect = true;
    // The band runs from row 40, 20 rows high, so its middle is row 50. The weight is one half on
    // the edge itself, which means the soft ramp lies on both sides of it.
    shape->SetTranslationY(40);
    shape->SetHeight(20);
    shape->CenterPoint = QPointF(50, 50);
    shape->BrushHardness = 10;
    shape->Blur = 20;
    // The brush shares the shape, so the changes made to it below show in BlurWeightAt without a
    // new brush.
    TiltShiftBrush brush(shape);
    EXPECT_EQ(brush.BlurWeightAt({50, 50}), 0.f) << "sharp inside the band";
    EXPECT_EQ(brush.BlurWeightAt({50, 10}), 1.f) << "blurred far outside";
    EXPECT_NEAR(brush.BlurWeightAt({50, 40}), 0.5f, 1e-3) << "half way at the edge";
    // Turned about (50, 50), the band now covers columns 40 to 60, so the two points far from the
    // centre change roles.
    shape->SetRotation(90); // the band turns upright through the centre
    EXPECT_EQ(brush.BlurWeightAt({50, 10}), 0.f);
    EXPECT_EQ(brush.BlurWeightAt({10, 50}), 1.f);
    shape->IsRect = false;
    // The point (52, 52) is only about 2.8 pixels from the centre, well within the round shape.
    shape->SetWidth(15);
    EXPECT_EQ(brush.BlurWeightAt({52, 52}), 0.f);
    // Mind the sense of the flag: setting it to false is what moves the blur to the inside of the
    // shape.
    shape->IsInvert = false;
    EXPECT_EQ(brush.BlurWeightAt({52, 52}), 1.f) << "inverted: blurred inside";

    shape->ParentLayer = LayerOf(FilledTexture(100, 100, Qt::transparent));
    const QImage painted = Paint(std::make_shared<TiltShiftBrush>(shape), QSize(100, 100), shape->ParentLayer.lock());
    // The shape is still the circle with the blur inside. The brush writes the blurred picture
    // with the weight as alpha, so the corner stays clear and the centre is opaque.
    EXPECT_EQ(qAlpha(painted.pixel(5, 5)), 0) << "the picture stays sharp there";
    EXPECT_EQ(qAlpha(painted.pixel(50, 50)), 255);
}

TEST(TinyPlanetBrush, WrapsThePictureRoundTheCentreIntoASquare)
{
    // Ground (red) in the lower half, sky (blue) above.
    QImage picture(200, 100, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::blue);
    for (int y = 50; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    auto brush = std::make_shared<TinyPlanetBrush>();
    // The second argument gives the size of the square to paint, independent of the 200 by 100
    // picture.
    brush->SetTexture(TextureOf(picture), BitmapInfo(100, 100));
    brush->SetValues(50, 180, 50, 0, 0, 50);
    const QImage planet = Paint(brush, QSize(100, 100));
    EXPECT_EQ(planet.size(), QSize(100, 100));
    EXPECT_EQ(planet.pixel(50, 50), qRgb(255, 0, 0)) << "the bottom row becomes the centre";
    // This corner is about 69 pixels from the centre, while the horizon lies about 50 away, so the
    // corner must show sky.
    EXPECT_EQ(planet.pixel(1, 1), qRgb(0, 0, 255)) << "the sky lies around the planet";
    // The rim of the planet, radius 1 of the stereographic projection, is the horizon row.
    EXPECT_NEAR(brush->SourcePoint({50, 0.5}, 100, 200, 100).y(), 50, 1.5);
    // Of the values, only the fifth differs from the call above, and it turns the picture's top
    // row into the centre.
    brush->SetValues(50, 180, 50, 0, 1, 50); // from the top: sky in the centre
    EXPECT_EQ(Paint(brush, QSize(100, 100)).pixel(50, 50), qRgb(0, 0, 255));
}

TEST(ColorSplash, TheHueTableGivesWhatThePerPixelWeightsGive)
{
    // Every hue at several saturations and values, some of them half
    // transparent, so that the soft edges, the grey cut-off and the
    // premultiplication all show.
    QImage picture(360, 24, QImage::Format_ARGB32);
    // Each column is one hue. The rows run through six saturations from 0 to 1 in each of four
    // values from 0.2 to 0.95, and every fourth row is half transparent.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor::fromHsvF(x / 360.f, (y % 6) / 5.f, 0.2f + (y / 6) * 0.25f,
                                                         y % 4 == 3 ? 0.5f : 1.f));
    using ColorSplash::Slot;
    // The slots of colour to keep and the rendition given to the rest.
    struct Row {
        const char* name;
        ColorSplash::Slots kept;
        ColorSplash::Rendition rendition;
    };
    const Row rows[] = {
        {"none", {}, ColorSplash::Rendition::Gray},
        {"red", {Slot{true, 0.f, 1.f / 9, 1.f / 9}, Slot{}, Slot{}}, ColorSplash::Rendition::Gray},
        {"narrow green, wide blue", {Slot{}, Slot{true, 0.33f, 0.01f, 0.f}, Slot{true, 0.66f, 0.2f, 0.25f}},
         ColorSplash::Rendition::Sepia},
    };
    // One map serves all the rows below: it depends on the picture alone, not on the kept colours
    // or the rendition.
    const ColorSplash::HueMap hues = ColorSplash::MapHues(picture);
    for (const Row& row : rows) {
        // The overload taking the picture works out the weights for each pixel and is the
        // reference; the one taking the map must agree within one step in each channel, alpha
        // included.
        const QImage exact = ColorSplash::Splash(picture, row.kept, row.rendition);
        const QImage tabled = ColorSplash::Splash(hues, row.kept, row.rendition);
        ASSERT_EQ(tabled.size(), exact.size());
        int most = 0;
        for (int y = 0; y < exact.height(); ++y)
            for (int x = 0; x < exact.width(); ++x) {
                const QRgb a = exact.pixel(x, y), b = tabled.pixel(x, y);
                most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        EXPECT_LE(most, 1) << row.name;
    }
    // A changed picture is not the one the table was made for.
    QImage changed = picture;
    // Writing to the copy detaches it from the picture, so the original keeps its pixels and its
    // match with the map.
    changed.setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_TRUE(hues.IsFor(picture));
    EXPECT_FALSE(hues.IsFor(changed));
}

TEST(TinyPlanetBrush, EveryQuarterOfTheSquareShowsWhatItsProjectionPointsAt)
{
    // A smooth picture, so that a sample a little off differs a little.
    QImage picture(240, 120, QImage::Format_ARGB32_Premultiplied);
    // The channels reach at most 239, 238 and 179, so none wraps round, and a step of one pixel
    // changes a channel by no more than 2.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y * 2, (x + y) / 2));
    // With an even side the centre falls between pixels, with an odd one in the middle of a pixel,
    // so quarters mirrored onto each other must hold for both.
    for (const int side : {100, 101}) {
        auto brush = std::make_shared<TinyPlanetBrush>();
        brush->SetTexture(TextureOf(picture), BitmapInfo(side, side));
        brush->SetValues(60, 37, 0, 0, 0, 40);
        const QImage planet = Paint(brush, QSize(side, side));
        int most = 0;
        for (int v = 0; v < side; ++v)
            for (int u = 0; u < side; ++u) {
                // The projection is asked at the centre of each pixel, hence the added halves, and
                // the picture is then sampled there as the expected value.
                const QPointF p = brush->SourcePoint({u + 0.5, v + 0.5}, side, picture.width(), picture.height());
                const QRgb want = Sampling::Bilinear(picture, p.x(), p.y());
                const QRgb got = planet.pixel(u, v);
                // Across the seam the column jumps from the last to the first.
                if (p.x() < 1 || p.x() > picture.width() - 1)
                    continue;
                most = std::max({most, std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                                 std::abs(qBlue(want) - qBlue(got))});
            }
        EXPECT_LE(most, 1) << side;
    }
}

TEST(TintoraBrush, KeepsThePickedColourAndTurnsTheRestGrey)
{
    QImage picture(40, 10, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 10; ++y)
            picture.setPixel(x, y, x < 20 ? qRgb(220, 30, 30) : qRgb(30, 60, 220));
    DrawingContext context;
    auto brush = std::make_shared<TintoraBrush>(context, std::make_shared<DrawBrushInfo>());
    brush->SetTexture(TextureOf(picture), context);
    brush->SetValues(1.f / 9, 1.f / 9, 1.f / 9, 1.f / 9, 1.f / 9, 1.f / 9, 0);
    // Picks the colour under (5, 5), in the red half, into slot 0; GetR, GetG and GetB then return
    // it.
    brush->ColorPixelCoordinate(context, 5, 5, 0);
    EXPECT_EQ(qRgb(brush->GetR(), brush->GetG(), brush->GetB()), qRgb(220, 30, 30));
    const QImage splash = Paint(brush, QSize(40, 10));
    EXPECT_EQ(splash.pixel(5, 5), qRgb(220, 30, 30));
    const QRgb grey = splash.pixel(30, 5);
    EXPECT_TRUE(qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey));

    brush->EffectStateOnScreen(false);
    EXPECT_EQ(Paint(brush, QSize(40, 10)).pixel(30, 5), qRgb(30, 60, 220)) << "the picture without the effect";
    // The effect has to be on again here, or the next paint would show the plain picture and say
    // nothing about the removed colour.
    brush->EffectStateOnScreen(true);
    brush->ResetColor(0, context);
    const QRgb nowGrey = Paint(brush, QSize(40, 10)).pixel(5, 5);
    EXPECT_TRUE(qRed(nowGrey) == qGreen(nowGrey)) << "the removed colour is grey too";

    auto sepia = std::make_shared<XUImage>();
    // The result goes into the image passed in, not onto a layer. The pixel read below was blue,
    // so its order of red over green over blue comes from the sepia.
    brush->GrayScaleOrSepia(context, sepia, 1);
    const QRgb s = sepia->Pixels().pixel(30, 5);
    EXPECT_TRUE(qRed(s) > qGreen(s) && qGreen(s) > qBlue(s)) << "sepia is warm";
}

TEST(GradientMaskBrush, FadesTheSourceLinearlyOrRadially)
{
    auto info = std::make_shared<GradientInfo>();
    // An opaque white source makes the alpha of the result the opacity of the mask itself.
    info->SourceImage = FilledTexture(100, 100, Qt::white);
    info->m_gradientMode = true;
    info->m_angle = 0;
    info->m_gradientStop = 0.5f;
    const QImage linear = Paint(std::make_shared<GradientMaskBrush>(info), QSize(100, 100));
    // A ramp over the whole width would give about 27 in column 10, so 0 here and 255 in column 90
    // show that the fade is confined to a part around the stop.
    EXPECT_EQ(qAlpha(linear.pixel(10, 50)), 0);
    EXPECT_EQ(qAlpha(linear.pixel(90, 50)), 255);
    EXPECT_NEAR(qAlpha(linear.pixel(50, 50)), 128, 3);
    info->m_angle = 90; // top to bottom
    EXPECT_EQ(qAlpha(Paint(std::make_shared<GradientMaskBrush>(info), QSize(100, 100)).pixel(50, 90)), 255);

    info->m_gradientMode = false;
    info->m_radiusCoefficient = 50;
    info->m_gradientStop = 0.2f;
    // For the radial mask the centre is opaque and the corner, about 67 pixels away, has faded out
    // completely.
    const QImage radial = Paint(std::make_shared<GradientMaskBrush>(info), QSize(100, 100));
    EXPECT_EQ(qAlpha(radial.pixel(50, 50)), 255);
    EXPECT_EQ(qAlpha(radial.pixel(2, 2)), 0);
}

TEST(BorderBrush, FramesThePictureInsideItsCanvas)
{
    // A 100 × 80 picture: mean side 90, a border unit of 0.15 × 90 / 100 pixel.
    const QImage photo = Gradient(100, 80);
    auto brush = std::make_shared<BorderBrush>(TextureOf(photo));
    const float max = brush->GetMax();
    // With these numbers 0.15 × 90 = 13.5 rounds to 14, so the margin is 28 on each side.
    EXPECT_EQ(max, 2 * std::round(0.15f * 90));
    EXPECT_EQ(brush->GetWidth(), 100.f);
    // The inner border is 3.375 rounded to 3 pixels and the outer 6.75 rounded to 7, which leaves
    // 28 - 3 - 7 = 18 spare.
    const int inner = static_cast<int>(std::round(0.25 * 0.15 * 90));
    const int outer = static_cast<int>(std::round(0.50 * 0.15 * 90));
    EXPECT_EQ(brush->TranslateX(), max - inner - outer) << "the spare margin around the frame";
    brush->SetInnerColor(0x00ff00);
    brush->SetOuterColor(0x0000ff);
    const QSize canvas(100 + 2 * static_cast<int>(max), 80 + 2 * static_cast<int>(max));
    const QImage framed = Paint(brush, canvas);
    const int m = static_cast<int>(max);
    // The picture starts at (28, 28) on the canvas. Going left from it, columns 25 to 27 hold the
    // inner border and 18 to 24 the outer one; the samples below are taken at columns 26, 22 and
    // 16, the last outside the frame.
    EXPECT_EQ(framed.pixel(m + 40, m + 30), photo.pixel(40, 30));
    EXPECT_EQ(framed.pixel(m - inner / 2 - 1, m + 30), qRgb(0, 255, 0));
    EXPECT_EQ(framed.pixel(m - inner - outer / 2, m + 30), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(framed.pixel(m - inner - outer - 2, m + 30)), 0);

    brush->IsOpacityMode(true);
    brush->SetOpacity(50);
    // The border now lies on the picture and takes no room around it, so the whole margin of 28 is
    // spare.
    EXPECT_EQ(brush->TranslateX(), max);
    const QImage over = Paint(brush, canvas);
    EXPECT_NEAR(qAlpha(over.pixel(m + outer / 2, m + 30)), 128, 1) << "the border lies over the edge, half opaque";
    EXPECT_EQ(qAlpha(over.pixel(m + 50, m + 40)), 0) << "the picture itself comes from the layer below";
}

TEST(SVGBrush, PaintsThePathsScaledToItsSize)
{
    auto bean = std::make_shared<SVGBean>();
    bean->Width = 40;
    bean->Height = 40;
    auto square = std::make_shared<SVGNodeBean>();
    square->FillColor = 0xff0000;
    for (auto [command, x, y] : {std::tuple{1, 10.f, 10.f}, {2, 30.f, 10.f}, {2, 30.f, 30.f}, {2, 10.f, 30.f}, {5, 0.f, 0.f}})
        square->AddNodeCommand({command, x, y});
    bean->AddNode(square);
    auto brush = std::make_shared<SVGBrush>(bean);
    // 40 units on 80 pixels is a scale of 2, so the square from 10 to 30 covers pixels 20 to 60.
    brush->SetSize(80, 80);
    const QImage red = Paint(brush, QSize(80, 80));
    EXPECT_EQ(red.pixel(40, 40), qRgb(255, 0, 0));
    // Without the scaling (15, 15) would lie inside the square, so a clear pixel here proves that
    // the scale is applied.
    EXPECT_EQ(qAlpha(red.pixel(15, 15)), 0) << "scaled twice: the square starts at 20";

    auto gradient = std::make_shared<SVGGradient>();
    gradient->GradientType = SVGGradient::Linear;
    gradient->StartX = 10;
    gradient->EndX = 30;
    gradient->SetAt(0, 0x0000ff);
    gradient->SetAt(1, 0x00ff00);
    bean->AddGradient(gradient, "g1");
    // The node finds its gradient by this id, and the gradient wins over the red fill colour that
    // is still set.
    square->GradientID = "g1";
    // The brush shares the bean, so edits to its nodes show at the next paint. The gradient runs
    // from pixel 20 to 60, which puts column 22 near its blue start and column 58 near its green
    // end.
    const QImage shaded = Paint(brush, QSize(80, 80));
    EXPECT_GT(qBlue(shaded.pixel(22, 40)), qGreen(shaded.pixel(22, 40)));
    EXPECT_GT(qGreen(shaded.pixel(58, 40)), qBlue(shaded.pixel(58, 40)));

    // "fill: none" leaves the inside clear and still draws the outline.
    square->GradientID.clear();
    square->FillNone = true;
    square->StrokeColor = 0x00ff00;
    square->StrokeWidth = 2;
    const QImage outlined = Paint(brush, QSize(80, 80));
    EXPECT_EQ(qAlpha(outlined.pixel(40, 40)), 0);
    // The outline is 2 units or 4 pixels wide and centred on the edge at column 20, so this column
    // is well inside it.
    EXPECT_GT(qGreen(outlined.pixel(20, 40)), 200);
    square->FillNone = false;
    square->StrokeColor = SVGNodeBean::Unset;
    square->StrokeWidth = 0;

    // As a mask the paths are painted white whatever their fill colour, which is still red here.
    brush->ClearBrush(true);
    EXPECT_EQ(Paint(brush, QSize(80, 80)).pixel(40, 40), qRgb(255, 255, 255)) << "shape mask";

    bean->Width = 0; // no size in the file: the paths' extent is the picture
    brush->ClearBrush(false);
    square->GradientID.clear();
    // The paths extend over 20 units, from 10 to 30, so they are scaled by 2 and moved to the
    // corner. With the old size of 40 units, (2, 2) would have stayed clear.
    brush->SetSize(40, 40);
    EXPECT_EQ(Paint(brush, QSize(40, 40)).pixel(2, 2), qRgb(255, 0, 0));
}

TEST(TextBrush, LaysOutWrapsAndFillsTheText)
{
    auto brush = std::make_shared<TextBrush>();
    brush->SetResources(0x000000, QString(), QString(), 20, "Hi");
    const float shortWidth = brush->GetTextLength();
    brush->SetText("Hello there, world");
    EXPECT_GT(brush->GetTextLength(), shortWidth);
    const float oneLine = brush->GetTextHeight();
    // A layout width of 60 makes the text wrap, which shows as a height above one and a half
    // lines.
    brush->SetLayoutSize(60, 200);
    EXPECT_GT(brush->GetTextHeight(), 1.5f * oneLine) << "wrapped into several lines";

    // Without a layout width, centred lines are centred on the widest one.
    brush->SetText("Hi\nHello there");
    brush->SetLayoutSize(0, 0);
    // The canvas is as wide as the longest line, so its middle is where the short line must be
    // centred.
    const QImage centred = Paint(brush, QSize(static_cast<int>(brush->GetTextLength()), 60));
    // Start values that no pixel can produce: if nothing is painted, right stays below left and
    // the assertion after the loop fails.
    int left = 1000, right = -1;
    // Half the height is where the second line begins; two rows less keep its pixels out of the
    // measurement.
    const int firstLine = static_cast<int>(brush->GetTextHeight() / 2) - 2; // the rows of "Hi"
    for (int y = 0; y < firstLine; ++y)
        for (int x = 0; x < centred.width(); ++x)
            if (qAlpha(centred.pixel(x, y)) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2.0, centred.width() / 2.0, 3);

    brush->SetText("Hello there, world");
    brush->SetLayoutSize(60, 200);
    brush->SimpleFill(true, 0xff0000);
    const QImage text = Paint(brush, QSize(60, 200));
    int red = 0;
    // Only pixels of pure opaque red count; the blended ones along the edges of the letters do
    // not.
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x)
            red += text.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    EXPECT_GT(red, 20);
}

TEST(BrushSettingsPreview, PaintsOneSampleStrokeAtTheOpacity)
{
    auto preview = std::make_shared<BrushSettingsPreview>();
    preview->SetParameters(20, 0.5f, 2);
    const QImage stroke = Paint(preview, QSize(250, 250));
    int highest = 0, painted = 0;
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 250; ++x) {
            highest = std::max(highest, qAlpha(stroke.pixel(x, y)));
            painted += qAlpha(stroke.pixel(x, y)) > 0 ? 1 : 0;
        }
    // The sample stroke must nowhere exceed half opacity, even where parts of it overlap.
    EXPECT_NEAR(highest, 128, 1);
    // 2500 pixels, half of what a stroke 20 wide and as long as the canvas would cover.
    EXPECT_GT(painted, 250 * 20 / 2);
    EXPECT_EQ(qAlpha(stroke.pixel(2, 2)), 0);

    preview->SetMultibrushParameters(1.1f, 0, true);
    const QImage three = Paint(preview, QSize(318, 62));
    int runs = 0;
    bool inside = false;
    for (int y = 0; y < 62; ++y) { // crossings of the three strokes at the strip's start
        // A run starts at each change from off to on down this column, so three runs mean three
        // strokes with a gap between them. The limit also asks for more than the half opacity set
        // before.
        const bool on = qAlpha(three.pixel(32, y)) > 128;
        runs += on && !inside ? 1 : 0;
        inside = on;
    }
    EXPECT_EQ(runs, 3);
}

TEST(PatterFillBrush, TilesItsAreaFromTheCornerAndLeavesTheRestAlone)
{
    // Four different pixels, one translucent, so a shifted, scaled or
    // blended tile shows.
    QImage tile(2, 2, QImage::Format_ARGB32_Premultiplied);
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    tile.setPixel(1, 0, qRgb(0, 255, 0));
    tile.setPixel(0, 1, qRgb(0, 0, 255));
    tile.setPixel(1, 1, qPremultiply(qRgba(255, 255, 0, 128)));
    const QRgb outside = qRgb(40, 50, 60);

    // The area asked for, and the part of the 7 by 5 texture that must change once the area is cut
    // to it.
    struct Case {
        QSizeF area;
        QSize covered;
    } cases[] = {
        {{5, 3}, {5, 3}},   // odd sizes end with part of a tile
        {{7, 5}, {7, 5}},   // the whole texture
        {{20, 20}, {7, 5}}, // an area larger than the texture stops at its edge
        {{0, 0}, {0, 0}},   // no area, nothing painted
    };
    for (const Case& c : cases) {
        auto brush = std::make_shared<PatterFillBrush>();
        brush->SetTexture(TextureOf(tile), c.area);
        // The layer starts in an opaque colour, so a pixel the brush should have left alone gives
        // itself away.
        const QImage out = Paint(brush, QSize(7, 5), LayerOf(FilledTexture(7, 5, QColor(outside))));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                const bool inside = x < c.covered.width() && y < c.covered.height();
                const QRgb expected = inside ? tile.pixel(x % 2, y % 2) : outside;
                // Exact equality also covers the translucent pixel: the tile must replace what was
                // there, since blending it over the background would give other bytes.
                ASSERT_EQ(out.pixel(x, y), expected) << "area " << c.area.width() << "x" << c.area.height()
                                                     << " at " << x << "," << y;
            }
    }
}

TEST(PatterFillBrush, PaintsOnceAddedAndEndedWithoutAnyTouch)
{
    // The drawing page adds the brush, ends it and draws: no touch is fed.
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    auto layer = LayerOf(FilledTexture(4, 4, Qt::transparent));
    auto brush = std::make_shared<PatterFillBrush>();
    brush->SetTexture(FilledTexture(2, 2, Qt::white), QSizeF(4, 4));
    // Here the brush joins the layer before the layer joins the engine, the reverse of the order
    // in Paint.
    layer->AddBrush(brush);
    engine.AddLayer(layer);
    // End takes the place of the touch that Paint feeds, and must be enough for the next drawing
    // to paint.
    brush->End();
    Testing::RenderOffscreen(context, engine, QSize(4, 4));
    // The last pixel lies in the fourth copy of the 2 by 2 tile, so the area is filled right to
    // its far corner.
    EXPECT_EQ(layer->GetTexture()->Pixels().pixel(3, 3), qRgb(255, 255, 255));
}

} // namespace
} // namespace LumetraC
