// A reduced preview level shows the look of the full picture: the pencil on
// a level an eighth of the picture's width against the full picture's
// result brought down to that level's size, by their mean tone and by the
// mean difference of their pixels.
#include <gtest/gtest.h>

#include "effects-core/EffectDispatcher.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/PackageOverlayTextureLoader.h"
#include "effects-core/PreviewLevelFit.h"
#include "effects-core/tests/EffectTestSupport.h"
#include "effects-core/tests/TestPicture.h"


#include <cmath>
#include <cstdlib>

namespace Quorbel::Tests {
namespace {

using Picture = TestPicture;

// The mean of the green byte (the pencil is grey) and the mean absolute
// difference of two pictures of one size.
double MeanTone(const Picture& p)
{
    double sum = 0;
    for (std::size_t i = 1; i < p.pixels.size(); i += 4) {
        sum += p.pixels[i];
    }
    return sum / double(p.pixels.size() / 4);
}

double MeanDifference(const Picture& a, const Picture& b)
{
    double sum = 0;
    for (std::size_t i = 1; i < a.pixels.size(); i += 4) {
        sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    }
    return sum / double(a.pixels.size() / 4);
}

class PencilLevels : public ::testing::Test {
protected:
    Picture Pencil(const Picture& source, int32_t finalWidth)
    {
        Parametrs param;
        table.InitializeEffectsParamsOfTitle(QStringLiteral("Pencil"), param);
        PreviewLevelFit::FitToLevel(QStringLiteral("Pencil"), param, source.width, finalWidth);
        Picture result{std::vector<uint8_t>(source.pixels.size()), source.width, source.height};
        dispatcher.ApplyEffectOfTitle(QStringLiteral("Pencil"), QPointF(source.width, source.height),
                                      source.pixels, result.pixels, param, false, -1);
        return result;
    }

    TestOverlayTextures textures;
    TestPage page;
    EffectParameterTable table{page, textures};
    EffectDispatcher dispatcher{Engine(), textures};
};

TEST_F(PencilLevels, AReducedLevelShowsTheFullPicturesLook)
{
    const Picture full = TestPicture::FromPhoto("building.jpg").Resized(1736, 1200);
    // The preview's levels of a large picture: a fifth and an eighth.
    for (const int32_t divisor : {5, 8}) {
        const Picture level = full.Resized(full.width / divisor, full.height / divisor);
        const Picture fullLook = Pencil(full, full.width).Resized(level.width, level.height);
        const Picture fitted = Pencil(level, full.width);
        const Picture unfitted = Pencil(level, level.width);
        const double toneGap = std::abs(MeanTone(fitted) - MeanTone(fullLook));
        const double difference = MeanDifference(fitted, fullLook);
        const double before = MeanDifference(unfitted, fullLook);
        RecordProperty("tone_gap_" + std::to_string(divisor), std::to_string(toneGap));
        RecordProperty("difference_" + std::to_string(divisor), std::to_string(difference));
        RecordProperty("unfitted_tone_gap_" + std::to_string(divisor),
                       std::to_string(std::abs(MeanTone(unfitted) - MeanTone(fullLook))));
        RecordProperty("unfitted_difference_" + std::to_string(divisor), std::to_string(before));
        // Unfitted, the level is nearly white where the picture is mid grey.
        EXPECT_LT(toneGap, 12.0) << "a level 1/" << divisor << ": " << MeanTone(fitted) << " against "
                                 << MeanTone(fullLook) << " (unfitted " << MeanTone(unfitted) << ")";
        EXPECT_LT(difference, 0.6 * before) << "a level 1/" << divisor;
    }
}

TEST(PreviewLevelFit, TheFullLevelAndOtherLooksKeepTheirParameters)
{
    Parametrs param;
    param.defaultValue = std::vector<float>{15, 15, 50, 0};
    Parametrs same = param.Clone();
    PreviewLevelFit::FitToLevel(QStringLiteral("Pencil"), same, 4000, 4000);
    EXPECT_EQ((*same.defaultValue)[0], 15);
    PreviewLevelFit::FitToLevel(QStringLiteral("Oil"), same, 500, 4000);
    EXPECT_EQ((*same.defaultValue)[0], 15);
    // A narrower level darkens more per stroke, the more the narrower.
    EXPECT_GT(PreviewLevelFit::PencilAmount(0.15f, 8.0, 3.0), PreviewLevelFit::PencilAmount(0.15f, 5.0, 3.0));
    EXPECT_GT(PreviewLevelFit::PencilAmount(0.15f, 5.0, 3.0), 0.15f);
    EXPECT_EQ(PreviewLevelFit::PencilAmount(0.0f, 8.0, 3.0), 0.0f);
}

}  // namespace
}  // namespace Quorbel::Tests
