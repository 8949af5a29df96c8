/*
 * Computes what a size tile shows, and the pixel size its drawing gets, from one width and height.
 * The stored sides keep their order when a tile is turned; IsLandscape swaps them on the way out,
 * in CanvasPixels and SpokenName. Height must not be 0, because the ratio divides by it.
 */
#include "import/draw/CanvasSizeItem.h"

#include "texts/AppResources.h"
#include "texts/TextPlaceholders.h"

#include <utility>

namespace Quorbel::Import {

namespace {

QString SizeText(double width, double height)
{
    return QString::number(width) + QStringLiteral(" : ") + QString::number(height);
}

} // namespace

CanvasSizeItem::CanvasSizeItem(double width, double height, QString ratioText, bool isLandscape, bool isCustom)
    : Width(width), Height(height), IsLandscape(isLandscape), SizesText(SizeText(width, height)),
      RatioText(std::move(ratioText)), IsCustom(isCustom)
{
    const double r = Ratio();
    // A tile built turned shows its box turned too.
    const bool tall = isLandscape ? r >= 1 : r < 1;
    // For 640 by 480 the ratio is 1.33 and the short side 120 / 1.33 = 90, so the box is 120 by
    // 90, or 90 by 120 when the tile is built turned.
    const double shortSide = isLandscape ? (r >= 1 ? PreviewSide / r : PreviewSide * r)
                                         : (r < 1 ? PreviewSide * r : PreviewSide / r);
    RatioWidth = tall ? shortSide : PreviewSide;
    RatioHeight = tall ? PreviewSide : shortSide;
}

void CanvasSizeItem::SetCustomSize(int width, int height)
{
    Width = width;
    Height = height;
    SizesText = SizeText(width, height);
    // 768 by 1024 gives 0.75 and a box of 90 by 120; IsLandscape has no part in it.
    const double r = Ratio();
    RatioWidth = r < 1 ? PreviewSide * r : PreviewSide;
    RatioHeight = r < 1 ? PreviewSide : PreviewSide / r;
}

QSize CanvasSizeItem::CanvasPixels() const
{
    int w = static_cast<int>(Width);
    int h = static_cast<int>(Height);
    if (Width > MaxSide || Height > MaxSide) {
        const double r = Width / Height;
        // 3000 by 1500 has the ratio 2 and becomes 2048 by 1024, or 1024 by 2048 when turned.
        if (r >= 1) {
            w = MaxSide;
            h = static_cast<int>(MaxSide / r);
        } else {
            w = static_cast<int>(r * MaxSide);
            h = MaxSide;
        }
    }
    return IsLandscape ? QSize(h, w) : QSize(w, h);
}

QString CanvasSizeItem::SpokenName() const
{
    const double shownWidth = IsLandscape ? Height : Width;
    const double shownHeight = IsLandscape ? Width : Height;
    const QString size = TextPlaceholders::Fill(AppResources::canvas_size_pixels(),
                                                {{u"%1$s", QString::number(shownWidth)},
                                                 {u"%2$s", QString::number(shownHeight)}});
    if (IsCustom)
        return AppResources::gen_custom_size() + QStringLiteral(", ") + size;
    return size + QStringLiteral(", ") + RatioText;
}

} // namespace Quorbel::Import
