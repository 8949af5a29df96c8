// Face Fix on a real face, through the dispatch and the engine the program
// loads: at every strength the skin keeps its colour and its colour's
// strength and loses grain, more of it the stronger the fix, no pattern of
// lines is drawn into it and no highlight is left standing as a hard speck. A smooth synthetic ramp cannot show the
// fault this guards against: the blur of a wide window pulled hair and
// background into the skin, and the edge weight let that mean through along
// the crest of every grain of skin; and at a wide window the eyes and the
// mouth took the skin's light.
#include "platform/activation/ActivationFactory.h"
#include "retouch/face-tool/FaceCatalogue.h"
#include "retouch/face-tool/FaceEffectDispatch.h"
#include "retouch/face-tool/FaceEffectParams.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Quorbel::Editor::FaceTool {
namespace {

// Pixels of 4 bytes B, G, R, A, as the face tool holds them.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
    const uint8_t* at(int x, int y) const { return &bytes[(static_cast<size_t>(y) * width + x) * 4]; }
};

Pixels Load(const QString& path)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    Pixels p{image.width(), image.height(), {}};
    p.bytes.resize(static_cast<size_t>(p.width) * p.height * 4);
    for (int y = 0; y < p.height; ++y) {
        std::memcpy(&p.bytes[static_cast<size_t>(y) * p.width * 4], image.constScanLine(y),
                    static_cast<size_t>(p.width) * 4);
    }
    return p;
}

// What the eye reads in a patch of skin: its mean colour, and the mean step
// between neighbouring pixels (lines and grain raise it, smoothing lowers it).
// A plain blur of the same strength shifts these patches' colour by 10 to 60
// levels, as the grey-brown skin did; the faulty fix raised the step above
// the photo's own from 25 on.
struct Patch {
    std::array<double, 3> mean{};
    double step = 0;
};

Patch Measure(const Pixels& p, const QRect& r)
{
    Patch m;
    double steps = 0;
    int pairs = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            for (int c = 0; c < 3; ++c) {
                m.mean[c] += p.at(x, y)[c];
                steps += std::abs(p.at(x, y)[c] - p.at(x + 1, y)[c]) + std::abs(p.at(x, y)[c] - p.at(x, y + 1)[c]);
                pairs += 2;
            }
        }
    }
    for (double& v : m.mean) {
        v /= static_cast<double>(r.width()) * r.height();
    }
    m.step = steps / pairs;
    return m;
}

// The grey a pixel shows (the luma weights of the engine's grey plane).
double Grey(const uint8_t* bgra) { return 0.114 * bgra[0] + 0.587 * bgra[1] + 0.299 * bgra[2]; }

// Pixels the fix left as they were while the ring round them moved one way:
// a pixel that changed by at most 2 grey levels, three quarters of whose
// ring three pixels out rose, or fell, by 6 or more. Smoothing that passes
// a small highlight by and pulls its halo down leaves a hard speck of such
// pixels. (Grain smoothed away moves a ring both ways; a neighbour smoothed
// on one side of the ring moves only part of it.) Only pixels whose ring
// lies inside the patch count: a ring that reaches an eye's rim is no skin.
int Specks(const Pixels& before, const Pixels& after, const QRect& r)
{
    const auto change = [&](int x, int y) { return Grey(after.at(x, y)) - Grey(before.at(x, y)); };
    int specks = 0;
    for (int y = r.top() + 3; y <= r.bottom() - 3; ++y) {
        for (int x = r.left() + 3; x <= r.right() - 3; ++x) {
            if (std::abs(change(x, y)) > 2)
                continue;
            int rose = 0;
            int fell = 0;
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) == 3) {
                        rose += change(x + dx, y + dy) >= 6 ? 1 : 0;
                        fell += change(x + dx, y + dy) <= -6 ? 1 : 0;
                    }
                }
            }
            // The ring holds 24 pixels.
            specks += std::max(rose, fell) >= 18 ? 1 : 0;
        }
    }
    return specks;
}

// The mean saturation of a patch, (max - min) / max of each pixel's channels.
double Saturation(const Pixels& p, const QRect& r)
{
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const uint8_t* px = p.at(x, y);
            const int high = std::max({px[0], px[1], px[2]});
            const int low = std::min({px[0], px[1], px[2]});
            sum += high == 0 ? 0.0 : static_cast<double>(high - low) / high;
        }
    }
    return sum / (static_cast<double>(r.width()) * r.height());
}

// What the eye reads of a feature: its darkest grey (a pupil's) and its
// contrast, the grey's 95th less its 5th percentile over the box.
struct Feature {
    double darkest = 255;
    double contrast = 0;
};

Feature MeasureFeature(const Pixels& p, const QRect& r)
{
    std::vector<double> greys;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            greys.push_back(Grey(p.at(x, y)));
        }
    }
    std::sort(greys.begin(), greys.end());
    const auto percentile = [&](double q) {
        return greys[static_cast<size_t>(q * static_cast<double>(greys.size() - 1))];
    };
    return {greys.front(), percentile(0.95) - percentile(0.05)};
}

struct FaceFixRun {
    Filterwerk::IEffectsWrapperStatics* engine = Platform::GetActivationFactoryAs<Filterwerk::IEffectsWrapperStatics>(
        QStringLiteral("Filterwerk.EffectsWrapper"));
    Pixels face = Load(QStringLiteral(QUORBEL_TEST_PHOTOS "/astronaut.jpg"));

    Pixels At(float strength) const
    {
        const FaceEffectDispatch dispatch(*engine);
        const auto [menu, item] = FaceCatalogue::GetEffectIndex(FaceCatalogue::FaceFix);
        Parametrs p;
        p.defaultValue = std::vector<float>{strength};
        Pixels fixed{face.width, face.height, std::vector<uint8_t>(face.bytes.size())};
        dispatch.ApplyEffect(item, menu, QPointF(face.width, face.height), face.bytes, fixed.bytes, p, false, -1);
        return fixed;
    }
};

// Skin only: the forehead under the fringe and the left cheek under the eye
// (which holds a highlight of a few pixels).
const QRect Forehead(215, 83, 36, 10);
const QRect Cheek(190, 115, 21, 21);
// The eyes with their lids and the open mouth with its lips.
const QRect LeftEye(191, 95, 24, 14);
const QRect RightEye(235, 97, 24, 14);
const QRect Mouth(201, 136, 46, 14);

TEST(FaceFixOnAFace, SkinKeepsItsColourAndLosesGrainWithoutLines)
{
    const FaceFixRun run;
    ASSERT_NE(run.engine, nullptr);
    ASSERT_EQ(run.face.width, 512);
    for (const float strength : {25.0f, 50.0f, 75.0f, 100.0f}) {
        const Pixels fixed = run.At(strength);
        for (const QRect& r : {Forehead, Cheek}) {
            SCOPED_TRACE(testing::Message() << "strength " << strength << " at " << r.x() << "," << r.y());
            const Patch before = Measure(run.face, r);
            const Patch after = Measure(fixed, r);
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(after.mean[c], before.mean[c], 12.0) << "channel " << c;
            }
            EXPECT_LT(after.step, before.step * (strength >= 75 ? 0.95 : 1.0));
        }
    }
}

// The cheek's highlight is smoothed with the skin round it, not left as a
// hard speck; the skin keeps its colour's strength; and a stronger fix is a
// smoother one all the way up.
TEST(FaceFixOnAFace, HighlightsAreSmoothedWithTheSkinAndItKeepsItsColour)
{
    const FaceFixRun run;
    ASSERT_NE(run.engine, nullptr);
    const double saturation = Saturation(run.face, Cheek);
    double previousStep = Measure(run.face, Cheek).step;
    for (const float strength : {25.0f, 50.0f, 75.0f, 100.0f}) {
        SCOPED_TRACE(testing::Message() << "strength " << strength);
        const Pixels fixed = run.At(strength);
        const int specks = Specks(run.face, fixed, Cheek);
        const double kept = Saturation(fixed, Cheek);
        const double step = Measure(fixed, Cheek).step;
        EXPECT_EQ(specks, 0);
        EXPECT_GT(kept, saturation - 0.02);
        EXPECT_LT(step, previousStep * 0.9);
        previousStep = step;
        // The figures, for the test's XML report.
        RecordProperty(QStringLiteral("at_%1").arg(strength).toStdString(),
                       QStringLiteral("specks %1 saturation %2 (photo %3) step %4")
                           .arg(specks)
                           .arg(kept, 0, 'f', 3)
                           .arg(saturation, 0, 'f', 3)
                           .arg(step, 0, 'f', 2)
                           .toStdString());
    }
}

// Smoothing the skin keeps the features' edges at every strength: the pupil
// keeps its dark, the eyes and the mouth their contrast, while the cheek
// still loses grain. The smart blur alone, from 75 on, lifted the pupil's
// darkest grey from 23 to 100 and halved the eyes' and the mouth's contrast.
TEST(FaceFixOnAFace, EyesAndMouthKeepTheirEdgesWhileTheSkinIsSmoothed)
{
    const FaceFixRun run;
    ASSERT_NE(run.engine, nullptr);
    const Feature pupil = MeasureFeature(run.face, LeftEye);
    const Feature right = MeasureFeature(run.face, RightEye);
    const Feature mouth = MeasureFeature(run.face, Mouth);
    const double grain = Measure(run.face, Cheek).step;
    for (const float strength : {0.0f, 25.0f, 50.0f, 75.0f, 100.0f}) {
        SCOPED_TRACE(testing::Message() << "strength " << strength);
        const Pixels fixed = run.At(strength);
        const Feature l = MeasureFeature(fixed, LeftEye);
        const Feature r = MeasureFeature(fixed, RightEye);
        const Feature m = MeasureFeature(fixed, Mouth);
        const double cheek = Measure(fixed, Cheek).step;
        EXPECT_LE(l.darkest, pupil.darkest + 10);
        EXPECT_GE(l.contrast, pupil.contrast * 0.85);
        EXPECT_GE(r.contrast, right.contrast * 0.85);
        EXPECT_GE(m.contrast, mouth.contrast * 0.7);
        if (strength >= 25) {
            EXPECT_LT(cheek, grain * (strength >= 50 ? 0.6 : 0.8));
        }
        // The figures, for the test's XML report.
        RecordProperty(QStringLiteral("at_%1").arg(strength).toStdString(),
                       QStringLiteral("pupil %1 (photo %2) eyes %3 %4 (photo %5 %6) mouth %7 (photo %8) "
                                      "cheek step %9 (photo %10)")
                           .arg(l.darkest, 0, 'f', 1)
                           .arg(pupil.darkest, 0, 'f', 1)
                           .arg(l.contrast, 0, 'f', 1)
                           .arg(r.contrast, 0, 'f', 1)
                           .arg(pupil.contrast, 0, 'f', 1)
                           .arg(right.contrast, 0, 'f', 1)
                           .arg(m.contrast, 0, 'f', 1)
                           .arg(mouth.contrast, 0, 'f', 1)
                           .arg(cheek, 0, 'f', 2)
                           .arg(grain, 0, 'f', 2)
                           .toStdString());
    }
}

TEST(FaceFixOnAFace, EachFaceEffectKeepsThePicturesTransparency)
{
    // The face with a clear corner band, as a tilted or cut-out picture
    // has: after each effect the clear pixels are still clear, the rest
    // still opaque.
    FaceFixRun run;
    Pixels tilted = run.face;
    const auto clear = [&tilted](int x, int y) { return x + y < tilted.width / 4; };
    for (int y = 0; y < tilted.height; ++y)
        for (int x = 0; x < tilted.width; ++x)
            if (clear(x, y))
                std::memset(&tilted.bytes[(static_cast<size_t>(y) * tilted.width + x) * 4], 0, 4);
    const FaceEffectDispatch dispatch(*run.engine);
    for (const QString& title : {FaceCatalogue::FaceFix, FaceCatalogue::Suntan, FaceCatalogue::TeethWhiten}) {
        SCOPED_TRACE(title.toStdString());
        const auto [menu, item] = FaceCatalogue::GetEffectIndex(title);
        Parametrs p;
        FaceEffectParams::InitializeEffectsParams(menu, item, p);
        Pixels out{tilted.width, tilted.height, std::vector<uint8_t>(tilted.bytes.size())};
        dispatch.ApplyEffect(item, menu, QPointF(out.width, out.height), tilted.bytes, out.bytes, p, false, -1);
        int wrong = 0;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                wrong += out.at(x, y)[3] != (clear(x, y) ? 0 : 255) ? 1 : 0;
        EXPECT_EQ(wrong, 0) << "pixels whose transparency changed";
    }
}

}  // namespace
}  // namespace Quorbel::Editor::FaceTool
