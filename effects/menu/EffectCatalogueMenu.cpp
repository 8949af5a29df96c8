/*
 * Turns the fixed effect catalogue into the chooser menu's model and runs the menu's set-up as a
 * coroutine. PanelOfEffect fills the menu, waits for the thumbnail base and the first category's
 * thumbnails, then lets the page attach its handlers and announces a restored or early choice.
 * Later categories load on demand through LoadCategoryThumbnailsOnce, which shares categorisIndex
 * with the set-up. The object may be destroyed during a wait, so the set-up checks a lifetime
 * token after each one before it touches a member.
 */
#include "effects/menu/EffectCatalogueMenu.h"

#include "effects-core/EfectCategoris.h"

#include <QDebug>

#include <exception>
#include <stdexcept>
#include <string>

namespace Quorbel::Editor::Effects {

using namespace Mask::ChooserMenuUserControl;

namespace {

// Rethrows the stored exception to get at its message; error must not be null.
void Warn(const char* what, const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning().noquote() << what << e.what();
    } catch (...) {
        qWarning().noquote() << what << "an unknown error";
    }
}

}  // namespace

USMyViewModel EffectCatalogueMenu::BuildViewModel()
{
    USMyViewModel viewModel;
    for (const EfectCategoris::Category& entries : EfectCategoris::Categories()) {
        auto category = std::make_shared<USMyModel>();
        category->SetMenuItemText(entries.front().Key);
        // Position 0 of a catalogue category is its header, so entries start at 1 and the menu
        // index is one less: a header with three effects gives the indexes 0, 1 and 2.
        for (std::size_t i = 1; i < entries.size(); ++i) {
            auto item = std::make_shared<MyItem>();
            if (entries[i].Key == QLatin1String("B&W"))
                item->SetNewFeatureVisibility(Platform::Visibility::Visible);
            item->SetText(entries[i].Key);
            item->SetIndex(int32_t(i) - 1);
            category->Items.push_back(std::move(item));
        }
        viewModel.Category.push_back(std::move(category));
    }
    return viewModel;
}

EffectCatalogueMenu::EffectCatalogueMenu(USChooserMenu& PanelOfMask, Filterwerk::IEffectsWrapperStatics& engine,
                                         std::shared_ptr<IOverlayTextureLoader> overlays)
    : m_menu(&PanelOfMask), m_thumbnails(engine, std::move(overlays))
{
}

std::optional<std::pair<int32_t, int32_t>> EffectCatalogueMenu::RestoredSelection(const Restore& restore)
{
    if (restore.DefoultParams) {
        try {
            const auto [m, i] = EfectCategoris::SelectionOfDefoultParams(*restore.DefoultParams);
            // Catalogue positions count the header, menu positions do not: effect 3 becomes entry
            // 2, and the header itself, 0, becomes -1, the category alone.
            return std::pair{m, i - 1};
        } catch (const std::exception& error) {
            qWarning().noquote() << "The effect page ignores its DefoultParams:" << error.what();
        }
    }
    if (!restore.PresetEffect.isEmpty()) {
        const auto [m, i] = EfectCategoris::GetEffectIndex(restore.PresetEffect);
        return std::pair{m, i - 1};
    }
    if (restore.lastCategoryIndex != 0)
        return std::pair{restore.lastCategoryIndex, -1};
    return std::nullopt;
}

QCoro::Task<void> EffectCatalogueMenu::PanelOfEffect(std::shared_ptr<const MyImage> wbOrigine, Restore restore,
                                                     Host host)
{
    // A weak reference in the coroutine's own frame, so it can still be asked after this object,
    // and m_lifetime with it, has gone.
    const std::weak_ptr<int> alive = m_lifetime;
    if (!m_menu)
        throw std::logic_error("the catalogue menu has gone");
    m_viewModel = BuildViewModel();
    m_menu->SetMyItems(m_viewModel.Category);
    m_menu->OnNavigatedTo();

    const auto selection = RestoredSelection(restore);
    int32_t shown = selection ? selection->first : 0;
    // Only the category to load falls back to 0; the selection keeps its value. With 5 categories
    // and a restored 7, category 0 gets its thumbnails, and SetSelectedItemState below rejects 7,
    // which is logged.
    if (shown < 0 || shown >= int32_t(m_viewModel.Category.size())) {
        qWarning() << "The effect page has no category" << shown << "to restore";
        shown = 0;
    }

    if (host.ShowLoading)
        host.ShowLoading();
    std::exception_ptr failure;
    try {
        co_await m_thumbnails.MakeThumbnailBaseAsync(std::move(wbOrigine));
        if (alive.expired())
            co_return;
        co_await m_thumbnails.LoadeMenuItemsBitmap(shown, m_viewModel.Category[std::size_t(shown)]);
        if (alive.expired())
            co_return;
        // Recorded only after success, so if the first load fails, LoadCategoryThumbnailsOnce can
        // still try this category.
        categorisIndex.insert(shown);
    } catch (...) {
        // Only stored here, because the loading sign must go and the handlers must be attached
        // after a failure too, and the object may have gone during the failed wait.
        failure = std::current_exception();
    }
    if (alive.expired())
        co_return;
    if (host.HidLoading)
        host.HidLoading();
    if (failure)
        Warn("The effect thumbnails did not load:", failure);

    // Whatever became of the thumbnails, the menu takes choices.
    if (host.AttachHandlers)
        host.AttachHandlers();
    // A category or entry tapped while the set-up ran was shown but not
    // announced (no handler yet): it is announced now, unless a choice is
    // restored, which wins.
    if (!selection && m_menu && (m_menu->MenuItemIndex() != shown || m_menu->SelectedIndex() >= 0)) {
        try {
            // If category 2 was tapped while category 0 loaded, this announces category 2 with
            // entry -1, the choice on which the page loads that category's thumbnails.
            m_menu->SetSelectedItemState(m_menu->SelectedIndex(), m_menu->MenuItemIndex());
        } catch (const std::out_of_range& error) {
            qWarning().noquote() << "The effect page could not take the choice made while it opened:" << error.what();
        }
    }
    if (selection && m_menu) {
        try {
            m_menu->SetSelectedItemState(selection->second, selection->first);
        } catch (const std::out_of_range& error) {
            qWarning().noquote() << "The effect page could not restore its choice:" << error.what();
        }
    }
}

QCoro::Task<void> EffectCatalogueMenu::LoadCategoryThumbnailsOnce(int32_t menuIndex)
{
    if (menuIndex < 0 || menuIndex >= int32_t(m_viewModel.Category.size()))
        throw std::out_of_range("the catalogue menu has no category " + std::to_string(menuIndex));
    // The insert comes before the wait, so a second call for the same category during the load
    // returns at once instead of loading twice.
    if (!categorisIndex.insert(menuIndex).second)
        co_return;
    co_await m_thumbnails.LoadeMenuItemsBitmap(menuIndex, m_viewModel.Category[std::size_t(menuIndex)]);
}

}  // namespace Quorbel::Editor::Effects
