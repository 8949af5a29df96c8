/*
 * Builds the preview levels of a picture, either as pixel buffers or as writeable bitmaps. Both
 * builders take the level count from CalculateListBmpCount, start a list with the picture itself,
 * append ever smaller copies made by WorkingImageScaler, and store the list reversed. The picture
 * is shared with the caller, not copied, while the reduced levels are new. The two Copy methods
 * then give blank targets that match a list level by level.
 */
#include "effects-core/Mipmap.h"

#include "effects-core/WorkingImageScaler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Quorbel::Editor::Effects {

namespace {

// A reduced side, truncated toward zero but at least one pixel: the engine
// refuses an empty picture, and a very narrow photo still needs its levels.
int32_t ReducedSide(int32_t side, int32_t divisor)
{
    return std::max<int32_t>(1, static_cast<int32_t>(static_cast<double>(side) / divisor));
}

}  // namespace

Mipmap::Mipmap(std::shared_ptr<MyImage> originBufer)
{
    if (!originBufer) {
        throw std::invalid_argument("a mipmap needs a picture");
    }
    // The sides are read before the call below, whose std::move leaves originBufer null.
    Width = originBufer->PixelWidth();
    Height = originBufer->PixelHeight();
    MipmapListBufferCreat(std::move(originBufer));
}

const Mipmap::Levels& Mipmap::CreatBuffersListThisImage(std::shared_ptr<MyImage> buf)
{
    if (!buf) {
        throw std::invalid_argument("a mipmap needs a picture");
    }
    MipmapListBufferCreat(std::move(buf));
    return BufersList;
}

int32_t Mipmap::CalculateListBmpCount(double countpixels)
{
    // Both limits belong to the higher count: 1000 x 1000 is exactly medium and gets two levels,
    // 2048 x 2048 is exactly large and gets three.
    if (countpixels < static_cast<double>(medium)) {
        countBmpList = 1;
    } else if (countpixels < static_cast<double>(large)) {
        countBmpList = 2;
    } else {
        countBmpList = 3;
    }
    return countBmpList;
}

void Mipmap::MipmapListBufferCreat(std::shared_ptr<MyImage> originBufer)
{
    const int32_t width = originBufer->PixelWidth();
    const int32_t height = originBufer->PixelHeight();
    // Multiplied as doubles, since sides such as 50000 x 50000 would overflow int32_t.
    const int32_t count = CalculateListBmpCount(static_cast<double>(width) * static_cast<double>(height));

    // The list starts with the largest level. For 4000 x 3000 the count is 3, and the divisors 5
    // and 8 add 800 x 600 and 500 x 375.
    Levels list{originBufer};
    if (count > 1) {
        // Every level is resampled from the image itself, not from the level
        // before it: one pass each and no blur piling up.
        for (int32_t k = 1, divisor = 5; k < count; ++k, divisor += 3) {
            auto level = std::make_shared<MyImage>(ReducedSide(width, divisor), ReducedSide(height, divisor));
            WorkingImageScaler::ResampleInto(*originBufer, *level);
            list.push_back(std::move(level));
        }
    }
    // Assigned only once every level exists, so a failed resampling leaves the earlier BufersList
    // in place. The reversal puts the picture itself last.
    BufersList = ListInvertItems(list);
}

Mipmap::Mipmap(std::shared_ptr<Imaging::WriteableBitmap> originBitmap)
{
    if (!originBitmap) {
        throw std::invalid_argument("a mipmap needs a picture");
    }
    MipmapListBmpCreat(std::move(originBitmap));
}

const Mipmap::Bitmaps& Mipmap::CreatBmpListThisImage(std::shared_ptr<Imaging::WriteableBitmap> wb)
{
    if (!wb) {
        throw std::invalid_argument("a mipmap needs a picture");
    }
    MipmapListBmpCreat(std::move(wb));
    return WriteableBitmapList;
}

void Mipmap::MipmapListBmpCreat(std::shared_ptr<Imaging::WriteableBitmap> originBitmap)
{
    const int32_t width = originBitmap->PixelWidth();
    const int32_t height = originBitmap->PixelHeight();
    const int32_t count = CalculateListBmpCount(static_cast<double>(width) * static_cast<double>(height));

    Bitmaps list{originBitmap};
    if (count > 1) {
        // The engine reads the source's pixels where they lie and writes each
        // level's straight into its bitmap.
        const Imaging::IBuffer source = originBitmap->PixelBuffer();
        for (int32_t k = 1, divisor = 5; k < count; ++k, divisor += 3) {
            auto level = std::make_shared<Imaging::WriteableBitmap>(ReducedSide(width, divisor),
                                                                    ReducedSide(height, divisor));
            const Imaging::IBuffer pixels = level->PixelBuffer();
            WorkingImageScaler::ResampleInto(source.Bytes(), width, height, pixels.Bytes(), level->PixelWidth(),
                                             level->PixelHeight());
            // The pixels were written straight into the buffer, so the bitmap has to be told that
            // its content changed.
            level->Invalidate();
            list.push_back(std::move(level));
        }
    }
    WriteableBitmapList = Bitmaps(list.rbegin(), list.rend());
}

Mipmap::Bitmaps Mipmap::CopyListBitmap(const Bitmaps& list)
{
    // The blanks keep the order of list, so a result for level k belongs in blank k. Entries are
    // dereferenced unchecked and must not be null.
    Bitmaps blanks;
    blanks.reserve(list.size());
    for (const auto& level : list) {
        blanks.push_back(std::make_shared<Imaging::WriteableBitmap>(level->PixelWidth(), level->PixelHeight()));
    }
    return blanks;
}

Mipmap::Levels Mipmap::ListInvertItems(const Levels& inputeList)
{
    return Levels(inputeList.rbegin(), inputeList.rend());
}

Mipmap::Levels Mipmap::CopyListBuffers(const Levels& list)
{
    Levels blanks;
    blanks.reserve(list.size());
    for (const auto& level : list) {
        blanks.push_back(std::make_shared<MyImage>(level->PixelWidth(), level->PixelHeight()));
    }
    return blanks;
}

}  // namespace Quorbel::Editor::Effects
