#pragma once
// The reduced-size levels of a working image, smallest first and the image
// itself last, so that a preview of a large photo shows a coarse result at
// once. How many levels there are depends only on the pixel count.
//
// Two forms over one rule: levels of pixel buffers (what the effect tools
// use) and levels of writeable bitmaps, with the same sizes in the same order.
#include "core/imaging/WriteableBitmap.h"
#include "effects-core/MyImage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorbel::Editor::Effects {

class Mipmap {
public:
    using Levels = std::vector<std::shared_ptr<MyImage>>;
    using Bitmaps = std::vector<std::shared_ptr<Imaging::WriteableBitmap>>;

    // Builds the levels of originBufer with the effects engine's resampling;
    // the last level is originBufer itself. Throws when the engine cannot be
    // loaded or refuses the resampling.
    explicit Mipmap(std::shared_ptr<MyImage> originBufer);

    // Rebuilds the levels for buf and answers them.
    const Levels& CreatBuffersListThisImage(std::shared_ptr<MyImage> buf);

    // The bitmap form: WriteableBitmapList holds the levels of originBitmap,
    // the last being originBitmap itself; Width and Height stay 0. Made and
    // used on the thread that owns the bitmaps.
    explicit Mipmap(std::shared_ptr<Imaging::WriteableBitmap> originBitmap);
    const Bitmaps& CreatBmpListThisImage(std::shared_ptr<Imaging::WriteableBitmap> wb);
    // Blank bitmaps of the sizes of list.
    static Bitmaps CopyListBitmap(const Bitmaps& list);

    int32_t CountBmpList() const { return countBmpList; }

    // The level count for a pixel count, which it also keeps: 1 below
    // 1,000,000 pixels, 2 below 4,194,304, else 3.
    int32_t CalculateListBmpCount(double countpixels);

    static Levels ListInvertItems(const Levels& inputeList);
    // Blank result buffers of the sizes of list, zero-filled.
    static Levels CopyListBuffers(const Levels& list);

    int32_t countBmpList = 1;
    Bitmaps WriteableBitmapList;
    Levels BufersList;
    const int32_t small = 262144;
    const int32_t medium = 1000000;
    const int32_t large = 4194304;
    int32_t Height = 0;
    int32_t Width = 0;

private:
    void MipmapListBufferCreat(std::shared_ptr<MyImage> originBufer);
    void MipmapListBmpCreat(std::shared_ptr<Imaging::WriteableBitmap> originBitmap);
};

}  // namespace Quorbel::Editor::Effects
