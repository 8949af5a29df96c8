// The program's road to the effects engine: activation by runtime class name,
// one operation, and the two refusals turned into exceptions.
#include <gtest/gtest.h>

#include <vector>

#include "effects-engine/include/Filterwerk/EffectsWrapper.h"
#include "platform/activation/ActivationFactory.h"

namespace Quorbel::Platform {
namespace {

using Filterwerk::IEffectsWrapperStatics;

TEST(EffectsActivation, LoadsByRuntimeClassNameAndResizes)
{
    auto* statics = GetActivationFactoryAs<IEffectsWrapperStatics>(QStringLiteral("Filterwerk.EffectsWrapper"));
    ASSERT_NE(statics, nullptr);
    EXPECT_EQ(GetActivationFactory(QStringLiteral("Filterwerk.EffectsWrapper")), statics);
    EXPECT_STREQ(statics->GetRuntimeClassName(), "Filterwerk.EffectsWrapper");

    // A 1 x 1 picture enlarged to 2 x 2 repeats its pixel.
    const std::vector<uint8_t> source = {10, 20, 30, 40};
    std::vector<uint8_t> destination(16, 0);
    EXPECT_EQ(Invoke(statics, &IEffectsWrapperStatics::resizeImage_8888, 4u, source.data(), 1, 1, 16u,
                     destination.data(), 2, 2),
              0);
    EXPECT_EQ(destination, (std::vector<uint8_t>{10, 20, 30, 40, 10, 20, 30, 40, 10, 20, 30, 40, 10, 20, 30, 40}));
}

TEST(EffectsActivation, RefusedArraysBecomeExceptions)
{
    auto* statics = GetActivationFactoryAs<IEffectsWrapperStatics>(QStringLiteral("Filterwerk.EffectsWrapper"));
    std::vector<uint8_t> pixels(16, 0);
    EXPECT_THROW(Invoke(statics, &IEffectsWrapperStatics::resizeImage_8888, 16u, nullptr, 2, 2, 16u, pixels.data(),
                        2, 2),
                 NullReferenceException);
    EXPECT_THROW(Invoke(statics, &IEffectsWrapperStatics::resizeImage_8888, 16u, pixels.data(), 2, 2, 0u,
                        pixels.data(), 2, 2),
                 OutOfBoundsException);
    // A short array is a result code, not an exception.
    EXPECT_EQ(Invoke(statics, &IEffectsWrapperStatics::resizeImage_8888, 15u, pixels.data(), 2, 2, 16u,
                     pixels.data(), 2, 2),
              Filterwerk::ERR_ARRAY_TOO_SHORT);
}

TEST(EffectsActivation, UnknownClassIsAnActivationError)
{
    EXPECT_THROW(GetActivationFactory(QStringLiteral("Filterwerk.Nothing")), ActivationException);
}

}  // namespace
}  // namespace Quorbel::Platform
