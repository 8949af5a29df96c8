#pragma once
// Public interface of the cut-out engine libMaskwright.so, runtime class
// "Maskwright.WrappCutOut": it turns a rough mask painted over a picture into
// a clean subject mask.
//
// The library exports two C functions: DllGetActivationFactory hands out the
// statics interface below, DllCanUnloadNow tells whether a reference to it is
// still held. The statics interface is an abstract class whose virtual
// methods are the engine's operations; their order is the binary interface
// (callers bind to the slots), so methods are only ever added at the end.
//
// Arrays cross as byte length followed by the pointer to the first byte.
// They belong to the caller, are only used during the call, and have packed
// rows:
//   image      width x height x 4 bytes, each pixel blue, green, red, alpha
//   mask       width x height bytes, one byte a pixel (0 or 255 on input)
//   Lab image  width x height x 4 bytes, the output of readFromImage; opaque
//              to the caller, passed on unchanged to shrinkMaskInBuffer
// An array may be longer than its sizes ask for; only the first bytes are
// used.
//
// The refinement is the three calls in this order, with one width and one
// height throughout (the caller scales the picture down to its pixel budget
// first):
//   readFromImage(picture -> Lab image)
//   shrinkMaskInBuffer(Lab image, painted mask -> refined mask, brushSize)
//   smoothBufferW(refined mask, amount 30)
//
// Every operation returns a result code. A null array gives
// ERR_NULL_REFERENCE and an empty one ERR_OUT_OF_BOUNDS (the program's
// activation layer turns both into exceptions). Every other refusal is a
// negative code below. Whenever an operation returns anything but OK, its
// output array is exactly as it was.
//
// The segmentation seeds its colour models at random, from the system's
// random device, so two calls on the same input may give slightly different
// masks. Maskwright_SetTestSeed (below, outside the interface) fixes the seed
// for tests.
//
// The engine creates no threads, opens no files and keeps no state between
// calls; operations may run at the same time on several threads on separate
// arrays.
#include <cstdint>

#if defined(__GNUC__)
#define MASKWRIGHT_EXPORT __attribute__((visibility("default")))
#else
#define MASKWRIGHT_EXPORT
#endif

namespace Maskwright {

inline constexpr const char* kRuntimeClassName = "Maskwright.WrappCutOut";
inline constexpr const char* kStaticsInterfaceName = "Maskwright.IWrappCutOutStatics";

// Result codes.
inline constexpr int32_t OK = 0;
// Scratch memory could not be had: memory ran out, or the picture is larger
// than the engine can address (more than 0x3FFFFFFF pixels or 0x1FFFFFFF
// pixels a row; for shrinkMaskInBuffer more than about 2^28 pixels).
inline constexpr int32_t ERR_NO_MEMORY = -1;
// A width or height that is not positive.
inline constexpr int32_t ERR_BAD_IMAGE = -21773;
// The sizes of one call describe different pictures.
inline constexpr int32_t ERR_SIZE_MISMATCH = -21774;
// An array holds fewer bytes than its width x height (x 4) asks for.
inline constexpr int32_t ERR_ARRAY_TOO_SHORT = -21775;
// smoothBufferW: an amount whose kernel side k would make k x k overflow 32
// bits (amounts from about 272600 on).
inline constexpr int32_t ERR_AMOUNT_TOO_LARGE = -21780;
// The two refusals the caller's runtime turns into exceptions; they carry
// the values of the classic E_POINTER and E_BOUNDS codes.
inline constexpr int32_t ERR_NULL_REFERENCE = static_cast<int32_t>(0x80004003u);
inline constexpr int32_t ERR_OUT_OF_BOUNDS = static_cast<int32_t>(0x8000000Bu);
// An activation or interface name this library does not serve.
inline constexpr int32_t ERR_NO_INTERFACE = static_cast<int32_t>(0x80004002u);
// An unexpected failure inside the engine; the output array is untouched.
inline constexpr int32_t ERR_UNEXPECTED = static_cast<int32_t>(0x8000FFFFu);

class IWrappCutOutStatics {
public:
  // Slots 0-5: object management.
  // Answers OK and the interface for kStaticsInterfaceName, else ERR_NO_INTERFACE.
  virtual int32_t QueryInterface(const char* interfaceName, void** object) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual int32_t GetIids(uint32_t* count, const char* const** interfaceNames) = 0;
  virtual const char* GetRuntimeClassName() = 0;
  virtual int32_t GetTrustLevel() = 0;

  // Slots 6-8: the operations.

  // Converts the image src to a Lab image in dst. Both have the same size
  // (dst_width = src_width, dst_height = src_height).
  virtual int32_t readFromImage(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
                                uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height) = 0;

  // Refines the painted mask src against the Lab image srcImage and writes
  // the refined mask (0 or 255 a pixel) into dst. The result never reaches
  // beyond the paint and the holes it encloses: a band of half the brush
  // width along the paint's outline and the paint inside it are decided by
  // colour, holes enclosed by paint are kept, the rest is cleared.
  // brushSize is the brush width in the picture's pixels (the caller scales
  // its on-screen brush to the picture). All sizes describe one picture.
  virtual int32_t shrinkMaskInBuffer(uint32_t srcImage_length, const uint8_t* srcImage, int32_t image_width,
                                     int32_t image_height, uint32_t src_length, const uint8_t* src,
                                     int32_t src_width, int32_t src_height, uint32_t dst_length, uint8_t* dst,
                                     int32_t dst_width, int32_t dst_height, int32_t brushSize) = 0;

  // Softens the mask src in place with a square box average whose side grows
  // with amount (30 gives 5 x 5, 100 gives 17 x 17; amounts below 18 leave
  // the mask as it is). Border pixels repeat outward.
  virtual int32_t smoothBufferW(uint32_t src_length, uint8_t* src, int32_t src_width, int32_t src_height,
                                uint32_t amount) = 0;

protected:
  ~IWrappCutOutStatics() = default;
};

}  // namespace Maskwright

extern "C" {
// Answers OK and the statics interface (with a reference taken: Release it
// when done) for kRuntimeClassName; ERR_NULL_REFERENCE for null arguments and
// ERR_NO_INTERFACE for any other class name.
MASKWRIGHT_EXPORT int32_t DllGetActivationFactory(const char* activatableClassId, void** factory);
// 0 when no reference to the factory is held (the library may be unloaded),
// 1 otherwise.
MASKWRIGHT_EXPORT int32_t DllCanUnloadNow(void);

// For tests only, not part of the interface: enabled != 0 makes every
// segmentation started afterwards seed its colour models from `seed`, so
// that its result is repeatable; enabled = 0 restores the random device.
MASKWRIGHT_EXPORT void Maskwright_SetTestSeed(int32_t enabled, uint32_t seed);
}
