#include "effects/menu/CatalogueThumbnails.h"

#include "core/files/RunOnPool.h"
#include "effects-core/CroppedBitmap.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectDispatcher.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/GradientColorFilter.h"
#include "effects-core/IEffectPageHooks.h"
#include "effects-core/PackageImageLoader.h"

#include <QImage>

#include <cstring>
#include <stdexcept>
#include <string>

namespace Quorbel::Editor::Effects {

using Mask::ChooserMenuUserControl::USMyModel;

namespace {

const QString kColorSplash = QStringLiteral("Color Splash");
const QString kGradientColor = QStringLiteral("Gradient Color");

// What the parameter table may change on a page, kept away from the real
// page: the thumbnails work on the base with the centre in the middle.
class ThumbnailPageHooks final : public IEffectPageHooks {
public:
    explicit ThumbnailPageHooks(std::shared_ptr<MyImage> base) : m_base(std::move(base)) {}

    Parametrs& PageParametrs() override { return m_parametrs; }
    // The hooks that would act on a real page do nothing here; the table gets only a parameter
    // set, a centre and a source image from this class.
    void CollapseEffectCursor() override {}
    QPointF EffectCentre() const override { return {50, 50}; }
    void CursorInitTransform(const Parametrs&) override {}
    void ResetForNone() override {}
    void SetCurentBlendmode(int32_t) override {}
    std::shared_ptr<MyImage> LastSourceImage() override { return m_base; }

private:
    Parametrs m_parametrs;
    std::shared_ptr<MyImage> m_base;
};

struct Thumbnail {
    QImage picture;
    bool noSettings = false;
};

// Expects tightly packed rows of 4 bytes per pixel, so at width 80 row y starts at byte y * 320.
// The copy goes row by row into memory the QImage owns, so the result does not depend on the life
// of pixels.
QImage ToImage(std::span<const uint8_t> pixels, int32_t width, int32_t height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels.data() + std::size_t(y) * width * 4, std::size_t(width) * 4);
    return image;
}

// One category's load: its own parameter table over its own page stand-in,
// shared with the pool task of each entry and kept alive by them.
class CategoryLoad {
public:
    CategoryLoad(Filterwerk::IEffectsWrapperStatics& engine, std::shared_ptr<IOverlayTextureLoader> overlays,
                 std::shared_ptr<const MyImage> base)
        : m_overlays(std::move(overlays)),
          m_base(std::move(base)),
          m_hooks(std::make_shared<MyImage>(m_base->Clone())),
          m_table(m_hooks, *m_overlays),
          m_dispatcher(engine, *m_overlays)
    {
    }

    // Runs on a pool thread; one entry at a time.
    Thumbnail Compute(int32_t menuIn, int32_t j)
    {
        // Cleared for each entry, so a true value further down was set by this entry's
        // InitializeEffectsParams and not by an earlier one.
        m_table.gradientColorIsClick = false;
        // p is carried from entry to entry, as are the table and dispatcher, so two calls must not
        // overlap on one load. The effect gets the clone c.
        m_table.InitializeEffectsParams(menuIn, j, p);
        Parametrs c = p.Clone();
        const QString& title = EfectCategoris::Entry(menuIn, j).Key;
        // The effect is not run for this entry: its picture comes from the package. The table is
        // still filled first, because isNoteSetings is read from it.
        if (title == kColorSplash) {
            const PackageImage packaged = PackageImageLoader::ReadImage(CatalogueThumbnails::ColorSplashPicture);
            return {ToImage(packaged.pixels, packaged.width, packaged.height), c.isNoteSetings};
        }
        const int32_t width = m_base->PixelWidth();
        const int32_t height = m_base->PixelHeight();
        std::vector<uint8_t> dst(m_base->ImageBuffer().size());
        // The dispatcher takes the entry before the category, the reverse of
        // InitializeEffectsParams. The output goes to dst, so the shared base stays unchanged for
        // the next entry.
        m_dispatcher.ApplyEffect(j, menuIn, QPointF(width, height), m_base->ImageBuffer(), dst, c, true, -1);
        if (title == kGradientColor && m_table.gradientColorIsClick && c.brushButneList && !c.brushButneList->empty()) {
            // The engine has no such effect; its thumbnail shows the first
            // gradient of its buttons.
            const QGradientStops stops = c.brushButneList->front()->stops();
            // Just the end stops are used, so a gradient with colours in between shows its first
            // and last. The filter takes a non-const image, hence a fresh clone of the const base.
            auto tinted = GradientColorFilter::LinerGradientFilter(std::make_shared<MyImage>(m_base->Clone()), c,
                                                                   stops.front().second, stops.back().second,
                                                                   CatalogueThumbnails::itemWidth,
                                                                   CatalogueThumbnails::itemHeight, 1.0);
            return {ToImage(tinted->ImageBuffer(), tinted->PixelWidth(), tinted->PixelHeight()), c.isNoteSetings};
        }
        return {ToImage(dst, width, height), c.isNoteSetings};
    }

private:
    // Declaration order matters: the hooks clone m_base, and the table and dispatcher are built on
    // m_hooks and *m_overlays, so those must be initialised before them.
    std::shared_ptr<IOverlayTextureLoader> m_overlays;
    std::shared_ptr<const MyImage> m_base;
    ThumbnailPageHooks m_hooks;
    EffectParameterTable m_table;
    EffectDispatcher m_dispatcher;
    Parametrs p;
};

}  // namespace

// Fractions are cut off, not rounded. A 400 x 300 photo gives w = 106.67, so it is scaled to 106 x
// 80 with the crop at (13, 0); 300 x 400 gives 80 x 106 and (0, 13). The cut still fits, as 13 +
// 80 is within 106.
CatalogueThumbnails::BaseGeometry CatalogueThumbnails::ThumbnailBaseGeometry(int32_t W, int32_t H)
{
    if (W < 1 || H < 1)
        throw std::invalid_argument("a thumbnail base needs a picture of at least 1 x 1");
    const float side = float(itemWidth);
    if (W >= H) {
        const float w = float(W) / float(H) * side;
        return {QSize(int32_t(w), itemHeight), QPoint(int32_t((w - side) * 0.5f), 0)};
    }
    const float h = float(H) / float(W) * side;
    return {QSize(itemWidth, int32_t(h)), QPoint(0, int32_t((h - side) * 0.5f))};
}

void CatalogueThumbnails::SourceImageResizer(Filterwerk::IEffectsWrapperStatics& engine, const MyImage& sourcWB,
                                             MyImage& destWB)
{
    const auto src = sourcWB.ImageBuffer();
    const auto dst = destWB.ImageBuffer();
    // Buffer sizes are passed in bytes, and the target size is whatever destWB was created with.
    // Only a negative code counts as a refusal.
    const int32_t code = engine.resizeImage_8888(uint32_t(src.size()), src.data(), sourcWB.PixelWidth(),
                                                 sourcWB.PixelHeight(), uint32_t(dst.size()), dst.data(),
                                                 destWB.PixelWidth(), destWB.PixelHeight());
    if (code < 0)
        throw std::runtime_error("the engine did not resample the thumbnail base (code " + std::to_string(code) + ")");
}

CatalogueThumbnails::CatalogueThumbnails(Filterwerk::IEffectsWrapperStatics& engine,
                                         std::shared_ptr<IOverlayTextureLoader> overlays)
    : m_engine(engine), m_overlays(std::move(overlays))
{
    if (!m_overlays)
        throw std::invalid_argument("the thumbnails need an overlay loader");
}

QCoro::Task<void> CatalogueThumbnails::MakeThumbnailBaseAsync(std::shared_ptr<const MyImage> wbOrigine)
{
    if (!wbOrigine)
        throw std::invalid_argument("no picture to make the thumbnail base of");
    // Taken as a local reference so that the pool job captures the engine and not this, which may
    // be gone before the job ends.
    Filterwerk::IEffectsWrapperStatics& engine = m_engine;
    auto making = IO::Detail::RunOnPoolAsync([&engine, wbOrigine]() -> std::shared_ptr<const MyImage> {
        const BaseGeometry geometry = ThumbnailBaseGeometry(wbOrigine->PixelWidth(), wbOrigine->PixelHeight());
        MyImage scaled(geometry.scaled.width(), geometry.scaled.height());
        SourceImageResizer(engine, *wbOrigine, scaled);
        // The centred square, cut straight from the scaled pixels.
        const QRect cut = CroppedBitmap::CropBounds(geometry.scaled, geometry.crop, QSizeF(itemWidth, itemHeight), 1.0);
        auto base = std::make_shared<MyImage>(cut.width(), cut.height());
        const auto from = scaled.ImageBuffer();
        const auto into = base->ImageBuffer();
        for (int32_t y = 0; y < cut.height(); ++y) {
            // Source rows are as wide as the scaled picture, target rows as wide as the cut. With
            // a 106 wide picture cut at x = 13, row y is read from byte (y * 106 + 13) * 4.
            std::memcpy(into.data() + std::size_t(y) * cut.width() * 4,
                        from.data() + (std::size_t(y + cut.y()) * scaled.PixelWidth() + cut.x()) * 4,
                        std::size_t(cut.width()) * 4);
        }
        return base;
    });
    // m_lifetime dies with the loader, so after the wait an expired pointer means that this is
    // gone and the member must not be touched. The weak pointer has to be taken before the wait.
    const std::weak_ptr<int> alive = m_lifetime;
    auto base = co_await making;
    if (!alive.expired())
        myImageSmole = std::move(base);
}

QCoro::Task<void> CatalogueThumbnails::LoadeMenuItemsBitmap(int32_t menuIn, std::shared_ptr<USMyModel> category)
{
    if (!myImageSmole)
        throw std::logic_error("the thumbnail base has not been made");
    if (!category)
        throw std::invalid_argument("no menu category to set the thumbnails on");
    // A negative menuIn becomes a huge index in the cast, so at() throws std::out_of_range for it
    // as well.
    const auto& entries = EfectCategoris::Categories().at(std::size_t(menuIn));
    // Everything the load needs is taken here, before the first wait.
    auto load = std::make_shared<CategoryLoad>(m_engine, m_overlays, myImageSmole);
    // Entry 0 gets no thumbnail, which is why entry j belongs to Items[j - 1]. The load holds the
    // base it started with, so a base made meanwhile does not mix into this category.
    for (int32_t j = 1; j < int32_t(entries.size()); ++j) {
        // Each entry is awaited before the next is started, which keeps Compute from running twice
        // at once on the shared load.
        auto computing = IO::Detail::RunOnPoolAsync([load, menuIn, j] { return load->Compute(menuIn, j); });
        const Thumbnail thumbnail = co_await computing;
        // Checked after each wait, since the menu's list can differ from the catalogue's; an entry
        // with no place or a null item is skipped and the load goes on.
        if (std::size_t(j - 1) >= category->Items.size())
            continue;
        const auto& item = category->Items[std::size_t(j - 1)];
        if (!item)
            continue;
        item->SetImageSource(thumbnail.picture);
        if (thumbnail.noSettings)
            item->SetHasSettings(Platform::Visibility::Collapsed);
    }
}

}  // namespace Quorbel::Editor::Effects
