// Face Fix on a real face, through the dispatch and the engine the program
// loads: at every strength the skin keeps its colour and loses grain, and no
// pattern of lines is drawn into it. A smooth synthetic ramp cannot show the
// fault this guards against: the blur of a wide window pulled hair and
// background into the skin, and the edge weight let that mean through along
// the crest of every grain of skin.
#include "platform/activation/ActivationFactory.h"
#include "retouch/face-tool/FaceCatalogue.h"
#include "retouch/face-tool/FaceEffectDispatch.h"
#include "retouch/face-tool/FaceEffectParams.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <array>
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

TEST(FaceFixOnAFace, SkinKeepsItsColourAndLosesGrainWithoutLines)
{
    auto* engine = Platform::GetActivationFactoryAs<Filterwerk::IEffectsWrapperStatics>(
        QStringLiteral("Filterwerk.EffectsWrapper"));
    ASSERT_NE(engine, nullptr);
    const Pixels face = Load(QStringLiteral(QUORBEL_TEST_PHOTOS "/astronaut.jpg"));
    ASSERT_EQ(face.width, 512);
    // Skin only: the forehead under the fringe and the left cheek under the eye.
    const std::vector<QRect> skin = {QRect(215, 83, 36, 10), QRect(190, 115, 21, 21)};
    const FaceEffectDispatch dispatch(*engine);
    const auto [menu, item] = FaceCatalogue::GetEffectIndex(FaceCatalogue::FaceFix);
    for (const float strength : {25.0f, 50.0f, 75.0f, 100.0f}) {
        Parametrs p;
        p.defaultValue = std::vector<float>{strength};
        Pixels fixed{face.width, face.height, std::vector<uint8_t>(face.bytes.size())};
        dispatch.ApplyEffect(item, menu, QPointF(face.width, face.height), face.bytes, fixed.bytes, p, false, -1);
        for (const QRect& r : skin) {
            SCOPED_TRACE(testing::Message() << "strength " << strength << " at " << r.x() << "," << r.y());
            const Patch before = Measure(face, r);
            const Patch after = Measure(fixed, r);
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(after.mean[c], before.mean[c], 12.0) << "channel " << c;
            }
            EXPECT_LT(after.step, before.step * (strength >= 75 ? 0.95 : 1.0));
        }
    }
}

}  // namespace
}  // namespace Quorbel::Editor::FaceTool
