// The library's two exports, loaded as the program loads them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "Filterwerk/EffectsWrapper.h"

namespace Filterwerk {
namespace {

using GetFactoryFn = int32_t (*)(const char*, void**);
using CanUnloadFn = int32_t (*)();

class LoadedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        handle_ = dlopen(FILTERWERK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        get_factory_ = reinterpret_cast<GetFactoryFn>(dlsym(handle_, "DllGetActivationFactory"));
        can_unload_ = reinterpret_cast<CanUnloadFn>(dlsym(handle_, "DllCanUnloadNow"));
        ASSERT_NE(get_factory_, nullptr);
        ASSERT_NE(can_unload_, nullptr);
    }
    void TearDown() override
    {
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
    }
    void* handle_ = nullptr;
    GetFactoryFn get_factory_ = nullptr;
    CanUnloadFn can_unload_ = nullptr;
};

TEST_F(LoadedLibrary, ExportsOnlyTheTwoFunctions)
{
    EXPECT_EQ(dlsym(handle_, "_ZN10Filterwerk10run_staticEiRNS_10StaticCallE"), nullptr);
    EXPECT_EQ(dlsym(handle_, "_ZN10Filterwerk9fade_mixEPKNS_9ImageViewEhS2_S2_"), nullptr);
}

TEST_F(LoadedLibrary, FactoryByRuntimeClassNameWithReferenceCounting)
{
    void* object = nullptr;
    EXPECT_EQ(get_factory_("Filterwerk.Unknown", &object), ERR_NOT_BUILT);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(get_factory_(nullptr, &object), ERR_NULL_REFERENCE);
    EXPECT_EQ(can_unload_(), 0);

    ASSERT_EQ(get_factory_("Filterwerk.EffectsWrapper", &object), OK);
    auto* statics = static_cast<IEffectsWrapperStatics*>(object);
    EXPECT_EQ(can_unload_(), 1);
    EXPECT_STREQ(statics->GetRuntimeClassName(), "Filterwerk.EffectsWrapper");
    void* again = nullptr;
    EXPECT_EQ(statics->QueryInterface(kStaticsInterfaceName, &again), OK);
    EXPECT_EQ(again, object);
    statics->Release();
    statics->Release();
    EXPECT_EQ(can_unload_(), 0);
}

TEST_F(LoadedLibrary, RefusesNullAndEmptyArraysWithTheirTwoCodes)
{
    void* object = nullptr;
    ASSERT_EQ(get_factory_("Filterwerk.EffectsWrapper", &object), OK);
    auto* statics = static_cast<IEffectsWrapperStatics*>(object);
    uint8_t src[16] = {};
    uint8_t dst[16] = {};
    EXPECT_EQ(statics->resizeImage_8888(16, src, 2, 2, 16, nullptr, 2, 2), ERR_NULL_REFERENCE);
    EXPECT_EQ(statics->resizeImage_8888(16, src, 2, 2, 0, dst, 2, 2), ERR_OUT_OF_BOUNDS);
    statics->Release();
}

}  // namespace
}  // namespace Filterwerk
