#pragma once
// The effect page's catalogue menu: builds the chooser menu from the fixed
// catalogue, loads the thumbnails of a category once, and restores the
// choice an opener passed.
//
// How the page uses it: construct it over the page's `PanelOfMask`, await
// PanelOfEffect during set-up, and in the page's ItemSelected handler, for a
// category-only choice (ItemIndex -1), await LoadCategoryThumbnailsOnce;
// categorisIndex is the one record of loaded categories.
#include "effects-core/IOverlayTextureLoader.h"
#include "effects-core/MyImage.h"
#include "effects/menu/CatalogueThumbnails.h"
#include "effects/menu/USChooserMenu.h"
#include "effects/menu/USMyViewModel.h"
#include "effects-engine/include/Filterwerk/EffectsWrapper.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace Quorbel::Editor::Effects {

class EffectCatalogueMenu {
public:
    // What an opener asked the page to show; each acts once.
    struct Restore {
        // The category last chosen; 0 restores nothing.
        int32_t lastCategoryIndex = 0;
        // "menu": the effect's position in its category's menu, "item": the
        // category's menu index.
        std::optional<QVariantMap> DefoultParams;
        // The title of an effect (or a category) to choose.
        QString PresetEffect;
    };

    // What PanelOfEffect calls back on the page.
    struct Host {
        std::function<void()> ShowLoading;
        std::function<void()> HidLoading;
        // Connects the page's ItemSelected and SettingsClick handlers; runs
        // once the first thumbnails are in (or failed), before the restore.
        std::function<void()> AttachHandlers;
    };

    // The menu model of the catalogue: one category per catalogue category
    // in order, captioned with its header's title, each with one entry per
    // effect (header excluded) whose Index is its menu position; "B&W"
    // carries the "new" badge.
    static Mask::ChooserMenuUserControl::USMyViewModel BuildViewModel();

    // The engine must outlive this object; the overlay loader is shared
    // with the thumbnail loads. The object may go (with its page) while a
    // set-up or load runs: what is left of it then stops at its next step.
    EffectCatalogueMenu(Mask::ChooserMenuUserControl::USChooserMenu& PanelOfMask,
                        Filterwerk::IEffectsWrapperStatics& engine, std::shared_ptr<IOverlayTextureLoader> overlays);

    // The whole set-up of the menu: builds the model and hands it to the
    // menu (OnNavigatedTo), makes the thumbnail base from wbOrigine, loads
    // the thumbnails of the category that will show, attaches the page's
    // handlers and restores restore's choice with one announced selection.
    // The restored category's thumbnails are in before its choice is
    // announced, so the page's handler of it has nothing left to wait for.
    // (A page built again on a tool's result loads them too: nothing of the
    // earlier page's menu is left.)
    //
    // A failure of the base or of the first thumbnails is logged and does
    // not stop the set-up: the entries show without pictures and stay
    // selectable. A DefoultParams that names no entry is logged and
    // ignored.
    QCoro::Task<void> PanelOfEffect(std::shared_ptr<const MyImage> wbOrigine, Restore restore, Host host);

    // The choice restore asks for, as (menu index, menu position; -1 for a
    // category alone), or none: DefoultParams first, then PresetEffect (an
    // unknown title gives category 0 alone), then lastCategoryIndex.
    static std::optional<std::pair<int32_t, int32_t>> RestoredSelection(const Restore& restore);

    // Loads the thumbnails of category menuIndex unless it is recorded in
    // categorisIndex; records it first, so a failed load is not retried.
    // Fails as CatalogueThumbnails::LoadeMenuItemsBitmap does.
    QCoro::Task<void> LoadCategoryThumbnailsOnce(int32_t menuIndex);

    const Mask::ChooserMenuUserControl::USMyViewModel& ViewModel() const { return m_viewModel; }
    CatalogueThumbnails& Thumbnails() { return m_thumbnails; }

    // The categories whose thumbnails are loaded (or were tried).
    std::set<int32_t> categorisIndex;

private:
    QPointer<Mask::ChooserMenuUserControl::USChooserMenu> m_menu;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    CatalogueThumbnails m_thumbnails;
    Mask::ChooserMenuUserControl::USMyViewModel m_viewModel;
};

}  // namespace Quorbel::Editor::Effects
