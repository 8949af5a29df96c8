/*
 * Builds the mask menu from the packaged catalogue and the installed shop packages, and turns a
 * chosen entry into the mask shown on the photo. CreateControl gathers the categories, BuildMenu
 * makes the entries and the table from list place to item, and PanelOfMask_ItemSelected looks a
 * choice up there before starting CreateMaskImage. That coroutine fetches and decodes first and
 * changes the layers only once both have worked. The page may be destroyed during a wait, so the
 * coroutines watch it through a QPointer. itemIndex and menuIndex hold the current choice,
 * oldItemIndex and oldMenuIndex the last one that loaded.
 */
#include "retouch/mask/MaskPage.h"

#include "api/records/editor/ItemType.h"
#include "lumetra/UImage.h"
#include "resources/Category.h"
#include "resources/Detail.h"
#include "resources/LocalResourceManager.h"
#include "resources/MaskDetail.h"
#include "resources/ShopCategory.h"
#include "controls/panels/BlendControl.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/net/PackageAddress.h"
#include "effects/menu/MyItem.h"
#include "effects/menu/USChooserMenu.h"
#include "effects/menu/USMyModel.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/Slider.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/ShowMessage.h"
#include "shop/packages/ResourceDownloader.h"
#include "shop/packages/ShopManager.h"
#include "texts/AppResources.h"

#include <QPointer>
#include <QPushButton>

#include <utility>

namespace Quorbel::Editor::Mask {
namespace {

using ChooserMenuUserControl::MyItem;
using ChooserMenuUserControl::USChooserMenu;
using ChooserMenuUserControl::USMyModel;

QString TextOf(const char* key, const char* fallback)
{
    // The fallback is used when the resources have no text for the key.
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromUtf8(fallback));
}

QImage IconOf(const QString& path)
{
    QImage icon(path);
    // A null image goes back unscaled, and BuildMenu tests for it. The proportions are kept: a 140
    // by 70 icon becomes 70 by 35.
    return icon.isNull() ? icon : icon.scaled(70, 70, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The name of one of the program's own masks or their categories in the
// user's language, by the name its package lists; a shop's names, and any
// the program has no words for, are shown as they come.
QString PackagedName(const QString& listed)
{
    // The table holds functions, not texts, so the wording is looked up at each call and is not
    // frozen when the table is first built. The match is exact, case included.
    static const std::pair<QLatin1StringView, QString (*)()> known[] = {
        {QLatin1StringView("Light"), &AppResources::gen_light},
        {QLatin1StringView("Texture"), &AppResources::add_text_texture},
        {QLatin1StringView("Warm leak"), &AppResources::mask_warm_leak},
        {QLatin1StringView("Rainbow"), &AppResources::mask_rainbow},
        {QLatin1StringView("Bokeh"), &AppResources::mask_bokeh},
        {QLatin1StringView("Sun glow"), &AppResources::mask_sun_glow},
        {QLatin1StringView("Vignette"), &AppResources::effect_vignette},
        {QLatin1StringView("Grunge"), &AppResources::mask_grunge},
        {QLatin1StringView("Old paper"), &AppResources::mask_old_paper},
        {QLatin1StringView("Scratches"), &AppResources::mask_scratches},
    };
    for (const auto& [name, text] : known)
        if (listed == name)
            return text();
    return listed;
}

// The catalogue items of a category, whichever list holds them.
QList<std::shared_ptr<Resources::Detail>> ItemsOf(const Resources::Category& category)
{
    // Shop masks sit in a list of their own type and are copied over as base pointers in the same
    // order. BuildMenu and CreateMaskImage both number items by this result, so the order must
    // stay the same for both.
    if (const auto* shop = dynamic_cast<const Resources::ShopCategory*>(&category)) {
        QList<std::shared_ptr<Resources::Detail>> items;
        for (const auto& mask : shop->masks)
            items.append(mask);
        return items;
    }
    return category.items;
}

} // namespace

// --- menu ---

QCoro::Task<void> MaskPage::CreateControl()
{
    const QPointer<MaskPage> self = this;
    QList<std::shared_ptr<Resources::Category>> found;
    try {
        auto reading = Resources::LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::Mask);
        const std::optional<Resources::Categories> packaged = co_await reading;
        if (packaged)
            found = *packaged;
    } catch (const std::exception&) {
        // Without the packaged list the shop masks are still offered.
    }
    if (!self)
        co_return;
    // One source serves the package reads here and the icon reads in BuildMenu, so cancelling it
    // reaches both.
    if (!cancellationTokenSource)
        cancellationTokenSource.emplace();
    const CancellationToken token = cancellationTokenSource->Token();
    try {
        auto listing = Shop::ShopManager::Instance().GetUserShopItemsAsync(ItemType::Mask);
        const Shop::ShopManager::InstalledPackages packages = co_await listing;
        for (const auto& [item, packageFile] : packages) {
            auto reading = Shop::ShopManager::Instance().getShopCategoriesAsync({item, packageFile}, token);
            std::shared_ptr<Resources::ShopCategory> category = co_await reading;
            if (!self)
                co_return;
            if (!category)
                continue;
            // CreateMaskImage reads this mark to decide where the blend name comes from.
            category->set_IsFromShop(true);
            category->set_IsInstalled(true);
            found.append(category);
        }
    } catch (const std::exception&) {
        // A package that cannot be read ends the shop part; what was read stays.
    }
    if (!self)
        co_return;
    // Packaged categories come first and shop ones after them; menuIndex counts in this order.
    auto building = BuildMenu(std::move(found));
    co_await building;
}

QCoro::Task<void> MaskPage::BuildMenu(QList<std::shared_ptr<Resources::Category>> found)
{
    const QPointer<MaskPage> self = this;
    if (!cancellationTokenSource)
        cancellationTokenSource.emplace();
    const CancellationToken token = cancellationTokenSource->Token();
    // The menu and its table are built in locals, so a choice made while icons are still loading
    // is looked up in the previous, complete set.
    ChooserMenuUserControl::USMyModelCollection menu;
    std::vector<std::vector<int32_t>> entries;
    for (const auto& category : found) {
        auto model = std::make_shared<USMyModel>();
        const auto shop = std::dynamic_pointer_cast<Resources::ShopCategory>(category);
        model->SetMenuItemText(shop ? category->get_name() : PackagedName(category->get_name()));
        std::vector<int32_t> items;
        const QList<std::shared_ptr<Resources::Detail>> details = ItemsOf(*category);
        for (int32_t j = 0; j < details.size(); ++j) {
            QImage icon;
            try {
                if (shop) {
                    auto reading = Shop::ShopManager::Instance().getDetailIconAsync(shop, details[j], token);
                    const std::optional<IO::WFile> iconFile = co_await reading;
                    if (!self)
                        co_return;
                    if (!iconFile)
                        continue;
                    icon = IconOf(iconFile->FileFullPath());
                } else {
                    icon = IconOf(Net::PackageAddress::ResolveFile(details[j]->icon_url.toString()));
                }
            } catch (const std::exception&) {
                // An icon that cannot be read leaves its entry out.
                continue;
            }
            // Only a shop mask is dropped for an empty icon; a packaged one keeps its entry
            // without a picture.
            if (shop && icon.isNull())
                continue;
            auto entry = std::make_shared<MyItem>();
            entry->SetImageSource(icon);
            entry->SetText(shop ? details[j]->name : PackagedName(details[j]->name));
            // The index is the place in the shown list, not in the catalogue. If item 1 of 0, 1, 2
            // has no icon, items becomes {0, 2}: the last entry gets index 1, and ItemOfEntry
            // turns 1 back into 2.
            entry->SetIndex(static_cast<int32_t>(items.size()));
            model->Items.push_back(std::move(entry));
            items.push_back(j);
        }
        // A category is added even when none of its entries survived, so that one menu index fits
        // the menu, entryItems and categories alike.
        menu.push_back(std::move(model));
        entries.push_back(std::move(items));
    }
    // No wait may come between these steps: the three lists are indexed by the same number and
    // have to change together.
    categories = std::move(found);
    entryItems = std::move(entries);
    PanelOfMask->SetMyItems(std::move(menu));
    PanelOfMask->OnNavigatedTo();
    m_menuBuilt = true;
}

std::optional<int32_t> MaskPage::ItemOfEntry(int32_t menu, int32_t listIndex) const
{
    // The table is empty until the menu is built, so every choice before that yields nothing.
    // Negative values are refused before the casts to an unsigned type.
    if (menu < 0 || menu >= static_cast<int32_t>(entryItems.size()) || listIndex < 0)
        return std::nullopt;
    const auto& items = entryItems[static_cast<std::size_t>(menu)];
    if (listIndex >= static_cast<int32_t>(items.size()))
        return std::nullopt;
    return items[static_cast<std::size_t>(listIndex)];
}

void MaskPage::PanelOfMask_ItemSelected(int32_t menu, int32_t listIndex)
{
    const std::optional<int32_t> item = ItemOfEntry(menu, listIndex);
    if (!item)
        return;
    isUserChangedImage = true;
    // The choice is stored before its mask has loaded; MaskLoadFailed puts the old pair back if
    // the load fails.
    itemIndex = *item;
    menuIndex = menu;
    FireAndForget(CreateMaskImage());
}

void MaskPage::PanelOfMask_SettingsClick()
{
    // Set once a mask has loaded, so before that a click here has no effect.
    if (isClikCashItem)
        ToggleButton->setChecked(!ToggleButton->isChecked());
}

std::optional<LumetraC::BlendModes> MaskPage::BlendModeOf(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    // "normal" becomes "Normal" and can match, while "NORMAL" stays as it is and matches only a
    // mode spelled that way.
    const QString upper = name.left(1).toUpper() + name.mid(1);
    // Relies on NonSeted and CutImage being the lowest and highest values; numbers between them
    // that stand for no mode are skipped.
    for (int value = static_cast<int>(LumetraC::BlendModes::NonSeted);
         value <= static_cast<int>(LumetraC::BlendModes::CutImage); ++value) {
        const std::optional<LumetraC::BlendModes> mode = LumetraC::ToBlendMode(value);
        if (mode && upper == QLatin1String(LumetraC::BlendModeName(*mode)))
            return mode;
    }
    return std::nullopt;
}

// The arguments are taken by value so that the coroutine owns them across its waits. It uses no
// member of the page, which leaves the check for a destroyed page to the caller.
QCoro::Task<std::optional<IO::WFile>> MaskPage::FetchMaskFile(std::shared_ptr<Resources::Category> category,
                                                              std::shared_ptr<Resources::Detail> detail,
                                                              CancellationToken token)
{
    if (auto shop = std::dynamic_pointer_cast<Resources::ShopCategory>(category)) {
        auto reading = Shop::ShopManager::Instance().getSvgStreamAsync(shop, detail, token);
        co_return co_await reading;
    }
    const QString address = detail->ItemDownloadUrl();
    if (Net::PackageAddress::IsPackageAddress(address))
        co_return IO::WFile(Net::PackageAddress::ResolveFile(address));
    auto downloading = Shop::ResourceDownloader::Instance().GetObjectAsync(address, token);
    co_return co_await downloading;
}

QCoro::Task<void> MaskPage::CreateMaskImage()
{
    if (itemIndex < 0 || menuIndex < 0 || menuIndex >= categories.size())
        co_return;
    const QPointer<MaskPage> self = this;
    // Held by shared pointer, so rebuilding the menu during the load does not free the category or
    // the item.
    const std::shared_ptr<Resources::Category> category = categories[menuIndex];
    const QList<std::shared_ptr<Resources::Detail>> details = ItemsOf(*category);
    if (itemIndex >= details.size())
        co_return;
    const std::shared_ptr<Resources::Detail> detail = details[itemIndex];
    const auto* maskDetail = dynamic_cast<const Resources::MaskDetail*>(detail.get());
    // A packaged item carries its own blend name. A shop item uses the blending of its MaskDetail,
    // or "Normal" when that is empty or the item is of another type.
    QString blendName = detail->blendMode;
    if (category->IsFromShop())
        blendName = maskDetail && !maskDetail->blending.isEmpty() ? maskDetail->blending : QStringLiteral("Normal");

    // The latest choice wins: an older load still running is called off.
    if (cancellationTokenSourceOfDetail)
        cancellationTokenSourceOfDetail->Cancel();
    // Each load keeps the token of its own source, so cancelling an older load leaves this one
    // running.
    cancellationTokenSourceOfDetail.emplace();
    const CancellationToken token = cancellationTokenSourceOfDetail->Token();
    // A count, because loads can overlap: after two quick choices it is 2, the cancelled load
    // lowers it to 1, and the indicator hides only when the second one ends.
    ++m_loading;
    LoadingControl->show();
    bool failed = false;
    try {
        auto fetching = FetchMaskFile(category, detail, token);
        std::optional<IO::WFile> fetched = co_await fetching;
        if (!self)
            co_return;
        // A fetch may finish normally although a newer choice has cancelled it, so its result is
        // dropped here.
        token.ThrowIfCancellationRequested();
        const std::optional<LumetraC::BlendModes> mode = BlendModeOf(blendName);
        if (!fetched || !mode || !drawingContext)
            throw std::runtime_error("the mask did not load");
        // Decoded into a local, so the mask on screen stays untouched if the decoding fails.
        auto image = std::make_unique<Lumetra::UImage>();
        auto decoding = image->LoadAsync(*fetched, *drawingContext);
        co_await decoding;
        if (!self)
            co_return;
        token.ThrowIfCancellationRequested();
        // The context is tested again because it may have been released during the wait.
        if (!image->IsLoaded() || !drawingContext)
            throw std::runtime_error("the mask did not decode");

        // From here to the end of the block nothing waits, so the new mask replaces the old one in
        // a single step. FirstMask must run first, since maskLayer is null until then.
        FirstMask();
        file = std::move(fetched);
        maskUImage = std::move(image);
        maskLayer->SetTexture(maskUImage->InnerUImage());
        maskLayer->SetWidth(layerWidth);
        maskLayer->SetHeight(layerHeight);
        LayerMaskCut->SetWidth(layerWidth);
        LayerMaskCut->SetHeight(layerHeight);
        maskLayer->SetRotation(0);
        // The centre is taken from the size set just above: a 4000 by 3000 layer turns about
        // (2000, 1500).
        maskLayer->SetRotationOriginPoint(QPointF(maskLayer->Width() * 0.5, maskLayer->Height() * 0.5));
        isChangeBled = false;
        blendControl->SetBlendMode(QLatin1String(LumetraC::BlendModeName(*mode)));
        maskLayer->SetBlendMode(*mode);
        // The painting and its recorded strokes belonged to the previous mask, so both start
        // empty.
        sUimage->InnerUImage()->Clear(*drawingContext, Qt::transparent);
        maskInfo.clear();
        // Each mask starts fully opaque.
        SliderOfOpacity->PropsSlider->SetValue(100);
        maskLayer->SetAlpha(1);
        isChange = true;
        // Marks this choice as the one to return to when a later load fails.
        oldItemIndex = itemIndex;
        oldMenuIndex = menuIndex;
        isClikCashItem = true;
        ToggleButton->setEnabled(true);
        letRender = true;
    } catch (const OperationCanceledException&) {
        // A newer choice took over; it reports for itself.
    } catch (const std::exception&) {
        failed = true;
    }
    // An exception skips the checks inside the block, so the page is tested once more before its
    // members are used.
    if (!self)
        co_return;
    // A cancelled load that also failed stays silent; otherwise it would reset the indexes of the
    // newer choice.
    if (failed && !token.IsCancellationRequested())
        MaskLoadFailed();
    if (--m_loading == 0)
        LoadingControl->hide();
}

void MaskPage::FirstMask()
{
    // Later masks reuse the same layers and only change the texture, so the layers are added once.
    if (maskLayer)
        return;
    maskLayer = std::make_shared<LumetraC::Layer>();
    // The order of these calls is the stacking order: mask, then painting, then cut-out. A
    // non-null maskLayer also tells the pointer handlers that there is something to work on.
    drawEngine->AddLayer(maskLayer);
    drawEngine->AddLayer(layerBrush);
    drawEngine->AddLayer(LayerMaskCut);
    Done->setEnabled(true);
    DrawBtn->setEnabled(true);
    RotateLeft->setEnabled(true);
    RotateRight->setEnabled(true);
}

void MaskPage::MaskLoadFailed()
{
    ShowMessage::ShowErrorMessage(TextOf("msg_download_failed", "Download failed"));
    // Until a first mask has loaded, the old pair is 0 and 0.
    itemIndex = oldItemIndex;
    menuIndex = oldMenuIndex;
    // Painting stays available if an earlier mask is still shown.
    DrawBtn->setEnabled(maskLayer != nullptr);
    ToggleButton->setChecked(false);
}

} // namespace Quorbel::Editor::Mask
