/*
 * Tests the engine through its outer interface: the activation factory with its reference
 * counting, the codes for refused arguments, and the full chain of calls. The chain runs in the
 * order callers use, with readFromImage producing the Lab picture, shrinkMaskInBuffer cutting the
 * mask from it and smoothBufferW softening that mask in place. Arrays are filled with marker bytes
 * beforehand, so a write that should not happen shows up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "Maskwright/WrappCutOut.h"
#include "cutout-engine/tests/support/EngineCalls.h"

namespace Maskwright {
namespace {

TEST(WrappCutOutTest, FactoryServesOnlyItsClass) {
  void* factory = nullptr;
  EXPECT_EQ(DllGetActivationFactory("Filterwerk.EffectsWrapper", &factory), ERR_NO_INTERFACE);
  // A refused request must not hand out a pointer, so the null set above has to survive.
  EXPECT_EQ(factory, nullptr);
  EXPECT_EQ(DllGetActivationFactory(nullptr, &factory), ERR_NULL_REFERENCE);

  // Called first so that the shared reference exists before this test takes its own; the releases
  // below then cannot drop the last one.
  Testing::engine();  // the shared reference the other tests use
  ASSERT_EQ(DllGetActivationFactory(kRuntimeClassName, &factory), OK);
  auto* statics = static_cast<IWrappCutOutStatics*>(factory);
  EXPECT_STREQ(statics->GetRuntimeClassName(), kRuntimeClassName);
  void* again = nullptr;
  // The same object comes back, but with one more reference to give up.
  EXPECT_EQ(statics->QueryInterface(kStaticsInterfaceName, &again), OK);
  EXPECT_EQ(again, factory);
  EXPECT_EQ(statics->QueryInterface("Other.Interface", &again), ERR_NO_INTERFACE);
  // Two releases match the two successful requests, the activation and the first QueryInterface.
  // The refused query gave no reference and needs none.
  statics->Release();
  statics->Release();
  // By COM convention 1 means that the library is still in use and must stay loaded.
  EXPECT_EQ(DllCanUnloadNow(), 1) << "the shared reference is still held";
}

// Every refusal leaves the output array exactly as it was.
TEST(WrappCutOutTest, BadArraysAndSizesAreRefusedWithoutOutput) {
  auto& e = Testing::engine();
  const int32_t w = 4;
  const int32_t h = 3;
  // The base arguments are valid, 48 bytes of picture and 12 of mask for 4 x 3 pixels, so that a
  // case can spoil a single aspect of the call.
  const std::vector<uint8_t> image(w * h * 4, 100);
  const std::vector<uint8_t> mask(w * h, 255);
  std::vector<uint8_t> out(w * h * 4, 0x5A);
  const std::vector<uint8_t> untouched = out;
  const auto n4 = static_cast<uint32_t>(w * h * 4);
  const auto n1 = static_cast<uint32_t>(w * h);

  struct Case {
    const char* name;
    // The lambdas capture the arrays by reference and run only in the loop at the end, so those
    // arrays must keep their place and size until then.
    std::function<int32_t()> call;
    int32_t code;
  };
  // The oversized cases pass arrays of a few bytes yet expect ERR_NO_MEMORY, so the size limit has
  // to be checked before the array length. 32768 x 32768 pixels of 4 bytes need 2^32 bytes, 65536
  // x 65536 has 2^32 pixels, and a row of 0x20000000 pixels takes 2^31 bytes, one more than an
  // int32_t can hold.
  const std::vector<Case> cases = {
      {"read: null source", [&] { return e.readFromImage(n4, nullptr, w, h, n4, out.data(), w, h); },
       ERR_NULL_REFERENCE},
      {"read: empty source", [&] { return e.readFromImage(0, image.data(), w, h, n4, out.data(), w, h); },
       ERR_OUT_OF_BOUNDS},
      {"read: null destination", [&] { return e.readFromImage(n4, image.data(), w, h, n4, nullptr, w, h); },
       ERR_NULL_REFERENCE},
      {"read: short source", [&] { return e.readFromImage(n4 - 1, image.data(), w, h, n4, out.data(), w, h); },
       ERR_ARRAY_TOO_SHORT},
      {"read: short destination", [&] { return e.readFromImage(n4, image.data(), w, h, n4 - 4, out.data(), w, h); },
       ERR_ARRAY_TOO_SHORT},
      {"read: sizes disagree", [&] { return e.readFromImage(n4, image.data(), w, h, n4, out.data(), h, w); },
       ERR_SIZE_MISMATCH},
      {"read: zero width", [&] { return e.readFromImage(n4, image.data(), 0, h, n4, out.data(), 0, h); },
       ERR_BAD_IMAGE},
      {"read: negative height", [&] { return e.readFromImage(n4, image.data(), w, -h, n4, out.data(), w, -h); },
       ERR_BAD_IMAGE},
      {"read: 32768 x 32768 is too large",
       [&] { return e.readFromImage(n4, image.data(), 32768, 32768, n4, out.data(), 32768, 32768); }, ERR_NO_MEMORY},
      {"read: overflowing size",
       [&] { return e.readFromImage(n4, image.data(), 65536, 65536, n4, out.data(), 65536, 65536); },
       ERR_NO_MEMORY},
      {"read: row too long to address",
       [&] { return e.readFromImage(n4, image.data(), 0x20000000, 1, n4, out.data(), 0x20000000, 1); },
       ERR_NO_MEMORY},
      {"shrink: more pixels than the graph can hold",
       [&] {
         // 400 million pixels still fit in an int32_t, so checking the pixel count for overflow
         // would not be enough to refuse this.
         return e.shrinkMaskInBuffer(n4, image.data(), 20000, 20000, n1, mask.data(), 20000, 20000, n1, out.data(),
                                     20000, 20000, 30);
       },
       ERR_NO_MEMORY},
      {"shrink: null Lab image",
       [&] { return e.shrinkMaskInBuffer(n4, nullptr, w, h, n1, mask.data(), w, h, n1, out.data(), w, h, 30); },
       ERR_NULL_REFERENCE},
      {"shrink: empty mask",
       [&] { return e.shrinkMaskInBuffer(n4, image.data(), w, h, 0, mask.data(), w, h, n1, out.data(), w, h, 30); },
       ERR_OUT_OF_BOUNDS},
      {"shrink: empty destination",
       [&] { return e.shrinkMaskInBuffer(n4, image.data(), w, h, n1, mask.data(), w, h, 0, out.data(), w, h, 30); },
       ERR_OUT_OF_BOUNDS},
      {"shrink: short Lab image",
       [&] {
         return e.shrinkMaskInBuffer(n1, image.data(), w, h, n1, mask.data(), w, h, n1, out.data(), w, h, 30);
       },
       ERR_ARRAY_TOO_SHORT},
      {"shrink: short mask",
       [&] {
         return e.shrinkMaskInBuffer(n4, image.data(), w, h, n1 - 1, mask.data(), w, h, n1, out.data(), w, h, 30);
       },
       ERR_ARRAY_TOO_SHORT},
      {"shrink: mask of another size",
       [&] {
         // The array is longer than the 3 x 3 pixels claimed here, so the disagreement in width is
         // what gets refused, not the length.
         return e.shrinkMaskInBuffer(n4, image.data(), w, h, n1, mask.data(), w - 1, h, n1, out.data(), w, h, 30);
       },
       ERR_SIZE_MISMATCH},
      {"shrink: destination of another size",
       [&] {
         return e.shrinkMaskInBuffer(n4, image.data(), w, h, n1, mask.data(), w, h, n1, out.data(), w, h - 1, 30);
       },
       ERR_SIZE_MISMATCH},
      {"smooth: null mask", [&] { return e.smoothBufferW(n1, nullptr, w, h, 30); }, ERR_NULL_REFERENCE},
      {"smooth: empty mask", [&] { return e.smoothBufferW(0, out.data(), w, h, 30); }, ERR_OUT_OF_BOUNDS},
      {"smooth: short mask", [&] { return e.smoothBufferW(n1 - 1, out.data(), w, h, 30); }, ERR_ARRAY_TOO_SHORT},
      {"smooth: zero height", [&] { return e.smoothBufferW(n1, out.data(), w, 0, 30); }, ERR_BAD_IMAGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), c.code);
    // The whole array is compared after each case, so a partial write before the refusal is caught
    // and tied to the case that made it.
    EXPECT_EQ(out, untouched);
  }
}

// The caller's order, with arrays longer than needed: each operation writes
// exactly its picture's bytes and nothing after them.
TEST(WrappCutOutTest, CallChainWritesExactlyThePictureBytes) {
  const int32_t w = 9;
  const int32_t h = 7;
  const size_t n = static_cast<size_t>(w) * h;
  std::vector<uint8_t> image(n * 4 + 16);
  // Adds a step of 60 every 40 bytes, ten pixels, to three of each pixel's four bytes, so the
  // picture has contrast for the cut to work on.
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 13 + (i % 4 == 3 ? 0 : i / 40 * 60));
  std::vector<uint8_t> paint(n + 16, 0);
  for (int32_t y = 1; y < h - 1; ++y) {
    // Leaves a rim of one pixel unpainted around a 7 x 5 rectangle, so the picture holds both
    // painted and unpainted pixels.
    for (int32_t x = 1; x < w - 1; ++x) paint[y * w + x] = 255;
  }
  // The marker 0xC3 is neither 0 nor 255, so a pixel left unwritten in refined also fails the
  // check for a binary mask below.
  std::vector<uint8_t> lab(n * 4 + 16, 0xC3);
  std::vector<uint8_t> refined(n + 16, 0xC3);
  auto& e = Testing::engine();
  // The lengths passed include the 16 spare bytes, so the engine has to take the extent of its
  // writes from the width and height.
  ASSERT_EQ(e.readFromImage(static_cast<uint32_t>(image.size()), image.data(), w, h,
                            static_cast<uint32_t>(lab.size()), lab.data(), w, h),
            OK);
  ASSERT_EQ(e.shrinkMaskInBuffer(static_cast<uint32_t>(lab.size()), lab.data(), w, h,
                                 static_cast<uint32_t>(paint.size()), paint.data(), w, h,
                                 static_cast<uint32_t>(refined.size()), refined.data(), w, h, 2),
            OK);
  // Must come before the smoothing, which writes values between 0 and 255 into the same buffer.
  for (size_t i = 0; i < n; ++i) ASSERT_TRUE(refined[i] == 0 || refined[i] == 255) << i;
  ASSERT_EQ(e.smoothBufferW(static_cast<uint32_t>(refined.size()), refined.data(), w, h, 30), OK);
  // Checked after the last call, so this covers writes past the end by each of the three
  // operations.
  for (size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(lab[n * 4 + i], 0xC3);
    EXPECT_EQ(refined[n + i], 0xC3);
  }
}

}  // namespace
}  // namespace Maskwright
