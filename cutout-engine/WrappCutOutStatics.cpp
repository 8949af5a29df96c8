#include "cutout-engine/WrappCutOutStatics.h"

#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <new>

#include "cutout-engine/color/LabConversion.h"
#include "cutout-engine/graph/GridFlowGraph.h"
#include "cutout-engine/mask/MaskSmoothing.h"
#include "cutout-engine/mask/Trimap.h"
#include "cutout-engine/segmentation/Segmentation.h"
#include "effects-engine/primitives/ChannelOps.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/primitives/RowDriver.h"

namespace Maskwright {
namespace {

using Filterwerk::ImageView;

// The largest picture any operation takes, in pixels, and the widest, so that
// a row of 4-byte pixels stays addressable with a 32-bit stride.
constexpr int64_t kMaxPixels = 0x3FFFFFFF;
constexpr int64_t kMaxWidth = 0x1FFFFFFF;

std::atomic<uint32_t> g_references{0};
const char* const kInterfaceNames[] = {kStaticsInterfaceName};

// An array of the call: its length and address.
struct Array {
  uint32_t length;
  const uint8_t* data;
};

// The refusals that depend on the arrays alone, in argument order.
int32_t check_arrays(std::initializer_list<Array> arrays) {
  for (const Array& a : arrays) {
    if (a.data == nullptr) return ERR_NULL_REFERENCE;
    if (a.length == 0) return ERR_OUT_OF_BOUNDS;
  }
  return OK;
}

// One size for every array of the call, within what the engine takes.
int32_t check_sizes(std::initializer_list<std::pair<int32_t, int32_t>> sizes) {
  const auto [width, height] = *sizes.begin();
  for (const auto& [w, h] : sizes) {
    if (w <= 0 || h <= 0) return ERR_BAD_IMAGE;
  }
  for (const auto& [w, h] : sizes) {
    if (w != width || h != height) return ERR_SIZE_MISMATCH;
  }
  if (int64_t{width} * height > kMaxPixels || width > kMaxWidth) return ERR_NO_MEMORY;
  return OK;
}

// Checked after check_sizes, so the byte count is at most 4 x kMaxPixels.
bool holds(const Array& a, int32_t width, int32_t height, int64_t bytes_per_pixel) {
  return int64_t{a.length} >= int64_t{width} * height * bytes_per_pixel;
}

ImageView view_of(const uint8_t* data, int32_t width, int32_t height, int32_t bytes_per_pixel) {
  // The engine never writes through the view of an input array.
  return ImageView{const_cast<uint8_t*>(data), height, width, width * bytes_per_pixel};
}

// Runs an operation body, turning the failures it may raise into codes.
template <class Body>
int32_t guarded(Body&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return ERR_NO_MEMORY;
  } catch (...) {
    return ERR_UNEXPECTED;
  }
}

const uint8_t* reverse_order() {
  static const uint32_t order = Filterwerk::kReverseOrder;
  return reinterpret_cast<const uint8_t*>(&order);
}

// Final mask bytes of the labels: 255 for sure and probable foreground.
const uint8_t* relabel_table() {
  static const auto table = [] {
    std::array<uint8_t, 256> t{};
    t[kSureForeground] = 255;
    t[kProbableForeground] = 255;
    return t;
  }();
  return table.data();
}

class WrappCutOutStatics final : public IWrappCutOutStatics {
public:
  int32_t QueryInterface(const char* interfaceName, void** object) override {
    if (object == nullptr || interfaceName == nullptr) return ERR_NULL_REFERENCE;
    if (std::strcmp(interfaceName, kStaticsInterfaceName) != 0) {
      *object = nullptr;
      return ERR_NO_INTERFACE;
    }
    AddRef();
    *object = static_cast<IWrappCutOutStatics*>(this);
    return OK;
  }
  uint32_t AddRef() override { return g_references.fetch_add(1) + 1; }
  uint32_t Release() override {
    uint32_t current = g_references.load();
    while (current > 0 && !g_references.compare_exchange_weak(current, current - 1)) {
    }
    return current > 0 ? current - 1 : 0;
  }
  int32_t GetIids(uint32_t* count, const char* const** interfaceNames) override {
    if (count == nullptr || interfaceNames == nullptr) return ERR_NULL_REFERENCE;
    *count = 1;
    *interfaceNames = kInterfaceNames;
    return OK;
  }
  const char* GetRuntimeClassName() override { return kRuntimeClassName; }
  int32_t GetTrustLevel() override { return 0; }

  int32_t readFromImage(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
                        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height) override {
    const Array in{src_length, src};
    const Array out{dst_length, dst};
    if (const int32_t code = check_arrays({in, out}); code != OK) return code;
    if (const int32_t code = check_sizes({{src_width, src_height}, {dst_width, dst_height}}); code != OK) {
      return code;
    }
    if (!holds(in, src_width, src_height, 4) || !holds(out, dst_width, dst_height, 4)) return ERR_ARRAY_TOO_SHORT;

    return guarded([&] {
      // One row at a time: into engine order, Lab triples written over the
      // row's start (its tail keeps the pixel bytes), back to array order.
      Filterwerk::PixelBuffer row_buffer(src_width, 1, 4);
      if (row_buffer.empty()) return ERR_NO_MEMORY;
      const ImageView& engine_row = row_buffer.view();
      const ImageView source = view_of(src, src_width, src_height, 4);
      const ImageView destination{dst, dst_height, dst_width, dst_width * 4};
      ColourCache<LabBytes> cache(ColourCache<LabBytes>::bits_for(int64_t{src_width} * src_height));
      Filterwerk::for_each_row(src_height, [&](int32_t y) {
        const ImageView source_row{source.row(y), 1, src_width, source.stride_bytes};
        const ImageView destination_row{destination.row(y), 1, dst_width, destination.stride_bytes};
        Filterwerk::reorder_channels(&source_row, &engine_row, reverse_order());
        lab_row(engine_row, engine_row, 0, cache);
        Filterwerk::reorder_channels(&engine_row, &destination_row, reverse_order());
      });
      // Every cut on this picture builds a pixel graph of its size, the
      // same for every stroke: its memory is had now, while no one waits,
      // rather than during the cut. Only a head start, so a failure is none.
      if (GridFlowGraph::fits(src_width, src_height)) {
        try {
          GridCellStore::shared().prepare(GridFlowGraph::cell_bytes(src_width, src_height));
        } catch (const std::bad_alloc&) {
          // No memory to spare now: the cut maps its own, and says so
          // should it find none either.
        }
      }
      return OK;
    });
  }

  int32_t shrinkMaskInBuffer(uint32_t srcImage_length, const uint8_t* srcImage, int32_t image_width,
                             int32_t image_height, uint32_t src_length, const uint8_t* src, int32_t src_width,
                             int32_t src_height, uint32_t dst_length, uint8_t* dst, int32_t dst_width,
                             int32_t dst_height, int32_t brushSize) override {
    const Array lab_array{srcImage_length, srcImage};
    const Array mask_array{src_length, src};
    const Array out{dst_length, dst};
    if (const int32_t code = check_arrays({lab_array, mask_array, out}); code != OK) return code;
    if (const int32_t code =
            check_sizes({{image_width, image_height}, {src_width, src_height}, {dst_width, dst_height}});
        code != OK) {
      return code;
    }
    if (!GridFlowGraph::fits(src_width, src_height)) return ERR_NO_MEMORY;
    if (!holds(lab_array, image_width, image_height, 4) || !holds(mask_array, src_width, src_height, 1) ||
        !holds(out, dst_width, dst_height, 1)) {
      return ERR_ARRAY_TOO_SHORT;
    }

    return guarded([&] {
      const int32_t w = src_width;
      const int32_t h = src_height;
      Filterwerk::PixelBuffer lab(w, h, 4);
      Filterwerk::PixelBuffer trimap(w, h, 1);
      if (lab.empty() || trimap.empty()) return ERR_NO_MEMORY;
      const ImageView lab_in = view_of(srcImage, w, h, 4);
      Filterwerk::reorder_channels(&lab_in, lab.get(), reverse_order());

      const auto radius = static_cast<int32_t>(static_cast<float>(brushSize) * 0.5f);
      build_trimap(view_of(src, w, h, 1), trimap.view(), radius);
      SeedSource seeds;
      segment_foreground(lab.view(), trimap.view(), 1, seeds);

      // The caller's array is written only now, when nothing can fail.
      const ImageView destination{dst, h, w, w};
      Filterwerk::apply_lut8(trimap.get(), &destination, relabel_table());
      return OK;
    });
  }

  int32_t smoothBufferW(uint32_t src_length, uint8_t* src, int32_t src_width, int32_t src_height,
                        uint32_t amount) override {
    const Array mask{src_length, src};
    if (const int32_t code = check_arrays({mask}); code != OK) return code;
    if (const int32_t code = check_sizes({{src_width, src_height}}); code != OK) return code;
    if (!holds(mask, src_width, src_height, 1)) return ERR_ARRAY_TOO_SHORT;

    const int64_t k = smoothing_kernel_size(amount);
    if (k > kMaxKernelSize) return ERR_AMOUNT_TOO_LARGE;
    if (k <= 1) return OK;  // a kernel of 1 x 1, or none, changes nothing
    return guarded([&] {
      const ImageView plane{src, src_height, src_width, src_width};
      box_filter_u8(plane, plane, static_cast<int32_t>(k));
      return OK;
    });
  }
};

}  // namespace

IWrappCutOutStatics& wrapp_cut_out_statics() {
  static WrappCutOutStatics statics;
  return statics;
}

uint32_t statics_reference_count() { return g_references.load(); }

}  // namespace Maskwright
