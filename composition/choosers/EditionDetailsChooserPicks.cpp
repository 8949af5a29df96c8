// The chooser's picks: downloading a tapped item, collecting stickers,
// marking and removing them, and installing a shop package.
#include "composition/choosers/ChooserTiles.h"
#include "composition/choosers/EditionDetailsChooser.h"
#include "composition/choosers/IChooserShop.h"

#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/records/community/Photo.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "resources/EditionsDetailsManager.h"
#include "resources/IShopResourceFiles.h"
#include "resources/RecentSelectedResourceManager.h"
#include "resources/SvgElement.h"
#include "resources/SvgParser.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>

namespace Quorbel::Choosers {

using Resources::Category;
using Resources::Detail;
using Resources::DetailArgsPtr;
using Resources::ShopCategory;

namespace {

// Looks up a text by its key and falls back to the given words when the resources have none, so
// the user never gets an empty message for a missing key.
QString TextOr(const char* key, const char* fallback)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(fallback));
}

// The file type the recent stickers keep: vector when the download address
// or the item's own type says so.
QString FileTypeOf(const Detail& detail)
{
    // The address is asked first and "svg" may stand anywhere in it, in lower case: "pack/svg/12"
    // counts as vector whatever fileType says. With no match, fileType decides, and anything but
    // "svg" is stored as "img".
    const QString address = detail.ItemDownloadUrl();
    if (!address.isEmpty() && address.contains(QLatin1String("svg")))
        return QStringLiteral("svg");
    return detail.fileType == QLatin1String("svg") ? QStringLiteral("svg") : QStringLiteral("img");
}

// Whether a downloaded vector sticker draws: a file QtSvg cannot read, or
// one that would have it fetch other files, cannot become a sticker.
// Why the sticker cannot be drawn, in the user's words; none when it can.
std::optional<QString> WhyNotDrawable(const IO::WFile& file)
{
    const QString undrawable = TextOr("sticker_could_not_be_drawn", "This sticker could not be drawn");
    try {
        QFile stream(file.FileFullPath());
        if (!stream.open(QIODevice::ReadOnly))
            return undrawable;
        if (Lumetra::SvgParser::ParseDrawing(stream.readAll()))
            return std::nullopt;
        return undrawable;
    } catch (const Svg::SvgLimitError&) {
        return AppResources::msg_sticker_too_complex();
    } catch (const std::exception&) {
        return undrawable;
    }
}

// Flips the mark on an item and keeps the list in step with it, so the list holds just the marked
// items. It returns whether the list is now empty, which tells the caller to leave removing mode:
// tapping A gives [A] and false, tapping A again gives [] and true.
template <typename List, typename Item>
bool Toggle(List& list, const Item& item)
{
    const bool marked = !item->IsSelectedForRemoving();
    item->set_IsSelectedForRemoving(marked);
    if (marked)
        list.push_back(item);
    else
        list.removeOne(item);
    return list.isEmpty();
}

} // namespace

QString EditionDetailsChooser::TooManyStickersText() { return AppResources::stickers_too_many_selected(); }

// Gives a tap its meaning, in this order: in removing mode it marks or unmarks the sticker, in a
// package not yet installed it starts the installation, and otherwise it downloads the item. The
// first test has to come first, or a tap meant to mark would pick the sticker.
QCoro::Task<void> EditionDetailsChooser::DetailBorder_Tapped(std::shared_ptr<Detail> detail)
{
    if (!detail)
        co_return;
    if (IsInOwnStickersRemovingMode) {
        AddToListForRemoveing(detail);
        co_return;
    }
    if (const auto shop = std::dynamic_pointer_cast<ShopCategory>(m_selectedCategory); shop && !shop->IsInstalled()) {
        auto installItem_Tapped = InstallItem_Tapped();
        co_await installItem_Tapped;
        co_return;
    }
    auto downloadDetail = DownloadDetail(std::move(detail), QString(), false, QString());
    co_await downloadDetail;
}

// Downloads an item and passes it on. Depending on how the page was opened, the outcome is an
// address written for a comment, a sticker added to the collected ones, or the page closing with
// the result. Community photos come through here as well, by way of DownloadPhotoDetail.
QCoro::Task<void> EditionDetailsChooser::DownloadDetail(std::shared_ptr<Detail> detail, QString CategryName,
                                                        bool IsRWK, QString discoverSource)
{
    // One download at a time: a tap while the overlay shows is not a pick.
    if (LoadingBorder->isVisibleTo(this))
        co_return;
    // Expires when the page is destroyed. The coroutine can outlive the page, so after a co_await
    // this has to be tested before members are used.
    const std::weak_ptr<const int> alive = m_alive;
    // Collecting applies only to a clipart chooser with a pipe for the results; any other chooser
    // closes on the first pick.
    const bool collecting = ChooserType == ResourceChooserPageType::Clipart && ReturnStickersValuePipe;
    if (collecting && SelectedDetails.size() >= MaxSelectedStickers) {
        auto show = ConfirmActionPopup::Show(TooManyStickersText(), TextOr("gen_ok", "OK"), QString());
        co_await show;
        co_return;
    }
    // A fresh source per download: one cancelled before does not end this one.
    cancellationTokenSourceOfDetail.emplace();
    // This copy stands for the present download even after the member has been reset or replaced
    // by a later one.
    const CancellationTokenSource source = *cancellationTokenSourceOfDetail;
    SetLoadingVisibility(true);

    // A comment needs just the sticker's address, so nothing is downloaded: the address is written
    // to the pipe, the overlay is taken down and the page goes back.
    if (AddStickerAsCommentAction) {
        const auto shop = std::dynamic_pointer_cast<ShopCategory>(m_selectedCategory);
        // A shop sticker shown under a category without its package (the
        // recent stickers) is addressed by its own icon.
        const QString address = detail->IsFromShop() && shop && shop->Item
                                    ? detail->ShopIconPreviewUri(shop->Item->data()->shop_item_uid)
                                    : detail->icon_url.toString();
        IO::Pipe<QString>(*AddStickerAsCommentAction).Write(address);
        SetLoadingVisibility(false);
        GetNavigationHelper()->GoBack();
        co_return;
    }

    // A search result does not belong to the category selected behind it, so while the search
    // shows, the manager's search category is passed instead.
    const std::shared_ptr<Category> category = StickersSearchSection->isVisibleTo(this)
                                                   ? Resources::EditionsDetailsManager::Instance().GetSearchCategory()
                                                   : m_selectedCategory;
    DetailArgsPtr result;
    bool said = false;
    try {
        auto downloadDetail = Resources::EditionsDetailsManager::Instance().DownloadDetail(
            category, detail, GetItemType(), IsRWK, source, CategryName, discoverSource);
        result = co_await downloadDetail;
        // A sticker picked from the recent ones is kept already: kept again,
        // the list's tidying on the way out would fold the older entry away,
        // and with it the very file this pick hands over.
        const std::optional<QString> undrawable = result && result->Result && FileTypeOf(*detail) == u"svg"
                                                      ? WhyNotDrawable(*result->Result)
                                                      : std::nullopt;
        if (undrawable) {
            // Kept in Recent, it would fail the same way at every pick.
            if (!alive.expired()) {
                SetLoadingVisibility(false);
                ShowMessage::ShowErrorMessage(*undrawable);
            }
            co_return;
        }
        if (result && result->Result && !detail->IsFromRecent) {
            const auto files = Resources::IShopResourceFiles::Current();
            // The icon is fetched only when the item has none yet, has an address for it and the
            // file service exists. Otherwise the entry is stored with iconFile as it is.
            if (!detail->iconFile && !detail->icon_url.isEmpty() && files) {
                auto getObjectAsync = files->GetObjectAsync(detail->icon_url.toString(), source.Token());
                detail->iconFile = co_await getObjectAsync;
            }
            auto remembering = Resources::RecentSelectedResourceManager::Instance().AddToRecent(
                *result->Result, detail->iconFile, detail->DetailId(), FileTypeOf(*detail), GetItemType());
            // Storing the recent entry is not awaited, so the pick does not wait for it.
            FireAndForget(std::move(remembering));
        }
    } catch (const OperationCanceledException&) {
        result.reset();
        // The member is reset only while it still belongs to this download. If a newer download
        // has put its own source there, the tokens differ and that source stays.
        if (!alive.expired() && cancellationTokenSourceOfDetail && cancellationTokenSourceOfDetail->Token() == source.Token())
            cancellationTokenSourceOfDetail.reset();
    } catch (const std::exception&) {
        result.reset();
        if (!alive.expired()) {
            cancellationTokenSourceOfDetail.reset();
            ShowMessage::ShowErrorMessage(TextOr("msg_download_failed", "Download failed"));
            // Remembers that the failure has been reported. Without it the test for a missing
            // result further down would show the same message a second time.
            said = true;
        }
    }
    if (alive.expired())
        co_return;
    // The overlay goes before the cancellation test, so a cancelled download does not leave it up.
    // A file that arrived despite the cancellation is then dropped instead of being handed over.
    SetLoadingVisibility(false);
    if (source.IsCancellationRequested())
        co_return;
    // A sticker whose file could not be had (the network, the community's
    // server) is said: the tap would otherwise end in nothing. A package's
    // own item the resource manager has told about already.
    if (!result && !said && !detail->IsFromShop())
        ShowMessage::ShowErrorMessage(TextOr("msg_download_failed", "Download failed"));
    if (!result)
        co_return;
    // A collected sticker joins the strip and the page stays open for more; otherwise the result
    // closes the page.
    if (collecting) {
        SelectedDetails.push_back(result);
        ShowSelectedStickers();
        RefreshCorner();
        co_return;
    }
    ClosePage(result);
}

// Dresses a community photo as a Detail so that it takes the same path as any other item. The
// photo must not be null; StickersListview_ItemClick sees to that.
QCoro::Task<void> EditionDetailsChooser::DownloadPhotoDetail(std::shared_ptr<Photo> photo, QString CategoryName,
                                                             QString discover_source)
{
    auto detail = std::make_shared<Detail>();
    detail->DetailUid = photo->id();
    detail->icon_url = photo->urlR240x240();
    detail->resource_url = photo->url().toString();
    // Marks it as no shop item, which makes DownloadDetail report a missing file itself and use
    // icon_url as the address for a comment.
    detail->set_IsFromShop(false);
    auto downloadDetail = DownloadDetail(std::move(detail), std::move(CategoryName), true, std::move(discover_source));
    co_await downloadDetail;
}

// Starts removal among the user's own stickers, and only while that category is selected. It is
// refused while collected stickers are being marked, so that the two removing modes are never
// entered together from here.
void EditionDetailsChooser::DetailBorder_RightTapped(std::shared_ptr<Detail> detail)
{
    if (!detail || !UserOwnStickerCategory || m_selectedCategory != UserOwnStickerCategory
        || IsInMultiSelectingStickersRemovingMode)
        return;
    // The mode is set before the toggle, because the toggle may end it: a right tap on the only
    // marked sticker unmarks it and leaves the mode again.
    IsInOwnStickersRemovingMode = true;
    AddToListForRemoveing(detail);
}

// The counterpart for the strip of collected stickers: a right tap enters its removing mode,
// unless own stickers are being removed. After that, plain taps go on marking through
// SelectedDetails_Tapped.
void EditionDetailsChooser::SelectedDetails_RightTapped(DetailArgsPtr args)
{
    if (!args || IsInOwnStickersRemovingMode)
        return;
    IsInMultiSelectingStickersRemovingMode = true;
    AddToListForRemoveing(args);
}

void EditionDetailsChooser::SelectedDetails_Tapped(DetailArgsPtr args)
{
    if (args && IsInMultiSelectingStickersRemovingMode)
        AddToListForRemoveing(args);
}

void EditionDetailsChooser::AddToListForRemoveing(const DetailArgsPtr& args)
{
    if (Toggle(MultiselectedStickersForDeleting, args))
        IsInMultiSelectingStickersRemovingMode = false;
    ShowSelectedStickers();
    RefreshCorner();
}

void EditionDetailsChooser::AddToListForRemoveing(const std::shared_ptr<Detail>& detail)
{
    if (Toggle(OwnStickersForDeleting, detail))
        IsInOwnStickersRemovingMode = false;
    // The position in m_shownItems is used as the row in ItemsList, so the two must keep the same
    // order.
    const int row = static_cast<int>(m_shownItems.indexOf(detail));
    ChooserTiles::SetMarked(ItemsList, row, detail->IsSelectedForRemoving());
    RefreshCorner();
}

// One button with three jobs, chosen by the current mode: delete the marked own stickers, drop the
// marked ones from the collection, or hand the collection over and leave the page. With nothing
// collected the last one does nothing.
QCoro::Task<void> EditionDetailsChooser::StickersManipulatitionBtn_Click()
{
    if (IsInOwnStickersRemovingMode) {
        auto removeOwnStickers = RemoveOwnStickers();
        co_await removeOwnStickers;
        co_return;
    }
    if (IsInMultiSelectingStickersRemovingMode) {
        for (const DetailArgsPtr& args : std::as_const(MultiselectedStickersForDeleting)) {
            SelectedDetails.removeOne(args);
            // The mark sits on the shared object, not in the list, so clearing the list alone
            // would leave it set.
            args->set_IsSelectedForRemoving(false);
        }
        MultiselectedStickersForDeleting.clear();
        IsInMultiSelectingStickersRemovingMode = false;
        ShowSelectedStickers();
        RefreshCorner();
        co_return;
    }
    if (SelectedDetails.isEmpty())
        co_return;
    if (ReturnStickersValuePipe)
        IO::Pipe<Resources::DetailArgsCollection>(*ReturnStickersValuePipe).Write(SelectedDetails);
    LeavePage();
}

// Asks for confirmation, sends the ids and changes the local state only after the service has
// accepted. If the user declines or the request fails, marks and mode stay as they were and the
// button can be pressed again.
QCoro::Task<void> EditionDetailsChooser::RemoveOwnStickers()
{
    const std::weak_ptr<const int> alive = m_alive;
    auto show = ConfirmActionPopup::Show(TextOr("sure_want_to_delete", "Are you sure you want to delete?"),
                                                             TextOr("gen_ok", "OK"), TextOr("gen_cancel", "Cancel"));
    const bool confirmed = co_await show;
    if (!confirmed || alive.expired())
        co_return;
    // An identifier of digits alone goes as a number, any other as text.
    nlohmann::json ids = nlohmann::json::array();
    for (const std::shared_ptr<Detail>& sticker : std::as_const(OwnStickersForDeleting)) {
        bool digits = false;
        const qulonglong number = sticker->DetailUid.toULongLong(&digits);
        // toULongLong accepts a leading plus, so "+12" would be sent as 12; this test keeps it as
        // text. "123" goes as a number, while "12a" and digits too large for 64 bits fail the
        // conversion and go as text.
        const bool plain = digits && !sticker->DetailUid.startsWith(u'+');
        if (plain)
            ids.push_back(static_cast<std::uint64_t>(number));
        else
            ids.push_back(sticker->DetailUid.toStdString());
    }
    auto request = std::make_shared<RequestController>(&QuorbelRequestUrlConstructor::GetStickersRemoveUrl,
                                                       RequestController::Type::Post);
    // For the ids 123 and "12a" the body reads {"sticker_ids":[123,"12a"]}.
    request->JsonObject = QString::fromStdString(nlohmann::json{{"sticker_ids", ids}}.dump());
    HttpAnswer answer;
    try {
        auto doRequestAsync = request->DoRequestAsync();
        answer = co_await doRequestAsync;
    } catch (const std::exception&) {
        if (!alive.expired())
            ShowMessage::ShowErrorMessage();
        co_return;
    }
    if (alive.expired())
        co_return;
    const ResponceHandler<Responce> handler(answer);
    if (handler.Error()) {
        ShowMessage::ShowErrorMessage(TextOr("something_wrong", "Something went wrong."));
        co_return;
    }
    // The stickers leave the category while OwnStickersForDeleting still names them; the list is
    // cleared only after both loops have used it.
    if (UserOwnStickerCategory)
        for (const std::shared_ptr<Detail>& sticker : std::as_const(OwnStickersForDeleting))
            UserOwnStickerCategory->items.removeOne(sticker);
    for (const std::shared_ptr<Detail>& sticker : std::as_const(OwnStickersForDeleting))
        sticker->set_IsSelectedForRemoving(false);
    OwnStickersForDeleting.clear();
    IsInOwnStickersRemovingMode = false;
    // The grid is rebuilt only if the user's own stickers are still the selected category; someone
    // who has moved on meanwhile is not pulled back.
    if (m_selectedCategory && m_selectedCategory == UserOwnStickerCategory)
        ChangeCategory(m_selectedCategory, true);
    RefreshCorner();
}

// Downloads the package of the selected category. It returns at once if there is no shop item, the
// category is no shop category or is installed already, or the item is being downloaded.
QCoro::Task<void> EditionDetailsChooser::InstallItem_Tapped()
{
    // Both are held locally because the user may select another category during the download, and
    // the result must still go to this placeholder.
    const std::shared_ptr<ShopItem> item = m_currentShopItem;
    const auto placeholder = std::dynamic_pointer_cast<ShopCategory>(m_selectedCategory);
    if (!item || !placeholder || placeholder->IsInstalled()
        || item->IsDownloadingVisibility() == Platform::Visibility::Visible)
        co_return;
    const std::weak_ptr<const int> alive = m_alive;
    m_installCancel.emplace();
    m_installingItem = item;
    ShowInstallProgress(true);
    auto download = IChooserShop::Current()->Download(item, m_installCancel->Token());
    const std::optional<IO::WFile> file = co_await download;
    if (alive.expired())
        co_return;
    // The progress state is cleared whether or not a file came. With no file Downloaded returns at
    // once, so the placeholder stays and the install button is back.
    m_installCancel.reset();
    m_installingItem.reset();
    ShowInstallProgress(false);
    auto downloaded = Downloaded(file, placeholder);
    co_await downloaded;
}

// Shows either the install button or the progress text with its cancel button. The old text is
// cleared on every change, and the timer runs only during an installation.
void EditionDetailsChooser::ShowInstallProgress(bool installing)
{
    InstallButton->setVisible(!installing);
    InstallProgressBlock->clear();
    InstallProgressBlock->setVisible(installing);
    CancelInstallButton->setVisible(installing);
    if (installing)
        m_installProgressTimer->start();
    else
        m_installProgressTimer->stop();
}

// Turns a downloaded package into an installed category and puts it in the place of its
// placeholder. It is reached from the install button and from the shop popup; without a file or a
// placeholder it changes nothing.
QCoro::Task<void> EditionDetailsChooser::Downloaded(std::optional<IO::WFile> file,
                                                    std::shared_ptr<ShopCategory> placeholder)
{
    if (!file || !placeholder)
        co_return;
    const std::weak_ptr<const int> alive = m_alive;
    std::shared_ptr<ShopCategory> installed;
    try {
        // An existing source is shared rather than replaced, so cancelling it also stops this
        // read.
        if (!cancellationTokenSource)
            cancellationTokenSource.emplace();
        auto getShopCategoriesAsync = IChooserShop::Current()->getShopCategoriesAsync({placeholder->Item, file},
                                                                            cancellationTokenSource->Token());
        installed = co_await getShopCategoriesAsync;
    } catch (...) {
        // A package that cannot be read leaves its placeholder as it was.
        co_return;
    }
    if (alive.expired() || !installed || !m_categories)
        co_return;
    // The new category takes over the placeholder's shop item, so that lookups by uid, as in
    // OpenShopItem, still find the package. IsInstalled is what makes later taps download items
    // instead of starting the installation again.
    installed->Item = placeholder->Item;
    installed->name = installed->category_name;
    installed->set_IsFromShop(true);
    installed->set_IsInstalled(true);
    if (installed->Item)
        installed->Item->set_IsInstalled(true);
    installed->GetCategoryIcon();

    // Has to be read before the lists change and ChangeCategory moves the selection. Only a user
    // who was looking at the placeholder is taken to the installed package; for anyone else the
    // selection is left alone.
    const bool wasSelected = m_selectedCategory == placeholder;
    m_categories->removeOne(placeholder);
    InsertCategory(insertingIndex, installed);
    if (wasSelected) {
        ChangeCategory(installed, true);
        // The row is looked up after the insertion, and it relies on CategoriesView listing its
        // rows in the order of m_categories.
        CategoriesView->scrollToItem(CategoriesView->item(static_cast<int>(m_categories->indexOf(installed))));
    }
}

} // namespace Quorbel::Choosers
