#pragma once
// The thumbnails of the effect catalogue: the user's own photo, cut to an
// 80 x 80 base once, with each entry's effect at its default settings.
//
// All pixel work runs on the thread pool, so the UI thread stays free while
// a category fills: the base is made once from the photo, then every entry
// of a category runs on that small base only, one after the other in menu
// order, and each thumbnail is set on its menu entry as soon as it is done.
// The entries' own page state is never touched: the loader fills parameter
// sets of its own, so a thumbnail neither moves the page's effect centre nor
// changes its blend mode.
#include "effects-core/IOverlayTextureLoader.h"
#include "effects-core/MyImage.h"
#include "effects/menu/USMyModel.h"
#include "effects-engine/include/Filterwerk/EffectsWrapper.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>

namespace Quorbel::Editor::Effects {

class CatalogueThumbnails {
public:
    static constexpr int32_t itemWidth = 80;
    static constexpr int32_t itemHeight = 80;

    // The packaged thumbnail of the one entry that is no engine effect.
    static inline const QString ColorSplashPicture = QStringLiteral("ms-appx:///Assets/effects/eff_color_splash.png");

    // How a W x H photo becomes the base: scaled (in single precision) so
    // that its shorter side is 80, then the centred 80 x 80 cut from crop.
    struct BaseGeometry {
        QSize scaled;
        QPoint crop;
    };
    // Throws std::invalid_argument for a side below 1.
    static BaseGeometry ThumbnailBaseGeometry(int32_t W, int32_t H);

    // Resamples sourcWB into the size of destWB with the engine. Throws
    // std::runtime_error when the engine refuses.
    static void SourceImageResizer(Filterwerk::IEffectsWrapperStatics& engine, const MyImage& sourcWB, MyImage& destWB);

    // The engine and the overlay loader must outlive every load.
    CatalogueThumbnails(Filterwerk::IEffectsWrapperStatics& engine, std::shared_ptr<IOverlayTextureLoader> overlays);

    // Makes the base from wbOrigine (the picture "None" restores) on the
    // thread pool. A failure fails the task and keeps the previous base.
    QCoro::Task<void> MakeThumbnailBaseAsync(std::shared_ptr<const MyImage> wbOrigine);
    // The base, null until one was made.
    std::shared_ptr<const MyImage> ThumbnailBase() const { return myImageSmole; }

    // Computes the thumbnails of category menuIn of the catalogue and sets
    // entry j's picture on category.Items[j - 1] (and HasSettings Collapsed
    // for an effect without settings), also when the menu shows another
    // category by then. An error ends the load at that entry: the entries
    // before keep their pictures, the others stay without one, and the task
    // fails with the error. Fails with std::logic_error when no base was
    // made and std::out_of_range for a category the catalogue lacks. The
    // loader may be destroyed while a load runs; the load still finishes
    // its category.
    QCoro::Task<void> LoadeMenuItemsBitmap(int32_t menuIn,
                                           std::shared_ptr<Mask::ChooserMenuUserControl::USMyModel> category);

private:
    Filterwerk::IEffectsWrapperStatics& m_engine;
    std::shared_ptr<IOverlayTextureLoader> m_overlays;
    std::shared_ptr<const MyImage> myImageSmole;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

}  // namespace Quorbel::Editor::Effects
