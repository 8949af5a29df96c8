// The library's two exports, loaded as the program loads them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Filterwerk/EffectsWrapper.h"

namespace Filterwerk {
namespace {

using GetFactoryFn = int32_t (*)(const char*, void**);
using CanUnloadFn = int32_t (*)();

// A fresh dlopen handle and the two looked-up entry points for every test. A fatal failure in
// SetUp skips the test body but TearDown still runs, so the handle may be null there.
class LoadedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves all undefined functions here, so a missing one fails this load instead
        // of a later call. RTLD_LOCAL keeps the library's symbols out of the lookups of libraries
        // loaded later.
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
    // dlsym finds only exported symbols, so null means hidden. The mangled names encode the
    // parameter types: when either signature changes, its string here has to change with it.
    EXPECT_EQ(dlsym(handle_, "_ZN10Filterwerk10run_staticEiRNS_10StaticCallE"), nullptr);
    EXPECT_EQ(dlsym(handle_, "_ZN10Filterwerk9fade_mixEPKNS_9ImageViewEhS2_S2_"), nullptr);
}

TEST_F(LoadedLibrary, FactoryByRuntimeClassNameWithReferenceCounting)
{
    void* object = nullptr;
    EXPECT_EQ(get_factory_("Filterwerk.Unknown", &object), ERR_NOT_BUILT);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(get_factory_(nullptr, &object), ERR_NULL_REFERENCE);
    // Neither refused request has left a reference behind, so the count still reads 0 before the
    // first successful one.
    EXPECT_EQ(can_unload_(), 0);

    ASSERT_EQ(get_factory_("Filterwerk.EffectsWrapper", &object), OK);
    auto* statics = static_cast<IEffectsWrapperStatics*>(object);
    EXPECT_EQ(can_unload_(), 1);
    EXPECT_STREQ(statics->GetRuntimeClassName(), "Filterwerk.EffectsWrapper");
    void* again = nullptr;
    // QueryInterface hands back the same object with a reference of its own. Together with the
    // factory's that makes two, hence the two Release calls before the library reports 0 again.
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
    // Each array is passed as a length followed by its pointer, and 16 bytes are 2 x 2 pixels of
    // 4. A null pointer with a good length gives one code, a good pointer with length 0 the other.
    EXPECT_EQ(statics->resizeImage_8888(16, src, 2, 2, 16, nullptr, 2, 2), ERR_NULL_REFERENCE);
    EXPECT_EQ(statics->resizeImage_8888(16, src, 2, 2, 0, dst, 2, 2), ERR_OUT_OF_BOUNDS);
    statics->Release();
}

// Under a FILTERWERK_ISA the engine does not know, the library hands out no
// statics and says why on standard error, once. The library's cap is read
// at its first question, so a copy of it at a path of its own is loaded
// fresh, under the misspelt value.
TEST(MisspeltCap, TheFactoryRefusesAndSaysSoOnce)
{
    // mkdtemp writes the unique name over the X's in place, so the pattern has to be a mutable
    // string, and it holds the folder's real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "filterwerk-cap-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path copy = folder / "libFilterwerk.so";
    std::filesystem::copy_file(FILTERWERK_LIBRARY, copy);
    const char* before = std::getenv("FILTERWERK_ISA");
    // Copied into a string because the pointer from getenv may no longer hold the old value once
    // setenv has run.
    const std::string kept = before != nullptr ? before : "";
    setenv("FILTERWERK_ISA", "AVX2", 1);
    testing::internal::CaptureStderr();
    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    int32_t first = OK, second = OK;
    // Both start non-null, so finding null later proves that the refusing factory cleared them.
    void* object = &first;
    void* again = &first;
    // A failed load is only skipped here and asserted further down. A fatal assertion at this
    // point would return with stderr still captured, the variable still changed and the folder
    // left on disk.
    if (handle != nullptr) {
        const auto get_factory = reinterpret_cast<GetFactoryFn>(dlsym(handle, "DllGetActivationFactory"));
        first = get_factory(kRuntimeClassName, &object);
        second = get_factory(kRuntimeClassName, &again);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    if (before != nullptr) {
        setenv("FILTERWERK_ISA", kept.c_str(), 1);
    } else {
        unsetenv("FILTERWERK_ISA");
    }
    if (handle != nullptr) {
        dlclose(handle);
    }
    std::filesystem::remove_all(folder);
    ASSERT_NE(handle, nullptr) << dlerror();
    EXPECT_EQ(first, ERR_ISA_CAP_REFUSED);
    EXPECT_EQ(second, ERR_ISA_CAP_REFUSED);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(again, nullptr);
    const std::string message = "FILTERWERK_ISA=\"AVX2\" is not an instruction level";
    EXPECT_NE(said.find(message), std::string::npos) << said;
    // The first and last occurrence coincide only if the message appears once, although the
    // factory was asked twice. Two failed searches would also be equal, so the check above is
    // needed too.
    EXPECT_EQ(said.find(message), said.rfind(message)) << said;
    for (const char* level : {"plain", "avx2", "avx512-novbmi", "avx512"}) {
        EXPECT_NE(said.find(std::string(" ") + level), std::string::npos) << level << " not named: " << said;
    }
}

}  // namespace
}  // namespace Filterwerk
