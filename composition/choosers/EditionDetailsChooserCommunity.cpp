// The chooser's community side: the discover list, the sticker search, the
// links to the sticker pages and the shop item popup of a premium sticker.
#include "composition/choosers/ChooserTiles.h"
#include "composition/choosers/EditionDetailsChooser.h"
#include "composition/choosers/IChooserShop.h"

#include "api/lists/DataModelCollection.h"
#include "api/records/community/CardData.h"
#include "api/records/community/CardItem.h"
#include "api/records/community/Photo.h"
#include "api/requests/PagingRequestController.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/SimpleUser.h"
#include "controls/popups/IShopItemPopup.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "foundation/helpers/DateTimeUtils.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace Quorbel::Choosers {

using Network::DataModel::InfiniteNetworkDataModel;
using Resources::ShopCategory;

namespace {

constexpr int StickerPageSize = 60;

// Builds the request behind both sticker lists. GetDiscoverStickers passes no query, so "q" is
// left out; a search sends its text as "q". An empty but present query would still be sent, so
// nullopt is what asks for the unfiltered list.
std::shared_ptr<PagingRequestController> SearchCardsRequest(const std::optional<QString>& query)
{
    auto request = std::make_shared<PagingRequestController>(&QuorbelRequestUrlConstructor::GetSearchCardsUrl,
                                                             PagingRequestController::Type::Get);
    request->Parameters().Set(QStringLiteral("type"), QStringLiteral("editor_stickers"));
    if (query)
        request->Parameters().Set(QStringLiteral("q"), *query);
    request->SetPageSize(StickerPageSize);
    request->PageSizeKey = QStringLiteral("limit");
    request->OffestKey = QStringLiteral("offset");
    return request;
}

// Empties a layout together with its widgets. takeAt passes the item to the caller, who must
// delete it, and deleting the item does not delete its widget, so the widget goes separately, once
// the event loop runs again. Nested layouts are not walked; ShowCardList adds each header row as a
// single widget, which takes its children with it.
void ClearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

// A card without data counts as a card with an empty list, so callers can test and loop without a
// null check of their own.
QList<std::shared_ptr<CardItem>> ItemsOf(const CardData& card)
{
    return card.data ? *card.data : QList<std::shared_ptr<CardItem>>{};
}

} // namespace

// Fills the discover list at most once: a model that already holds items is kept. One that is
// still empty, whether its load failed, found nothing or has not finished, is deleted and
// requested afresh, so calling this again also serves as a retry.
void EditionDetailsChooser::GetDiscoverStickers()
{
    if (m_stickerDataModel && !m_stickerDataModel->Items().isEmpty())
        return;
    delete m_stickerDataModel;
    m_stickerDataModel = new InfiniteNetworkDataModel(SearchCardsRequest(std::nullopt), this);
    ShowCardList(StickersListview, DiscoverHeaderCards, m_stickerDataModel);
}

// Switches the page between search and browsing. Blank text, spaces included, ends the search and
// deletes its model; other text goes into the query as typed, without trimming, and shows the
// search section in place of the other two.
void EditionDetailsChooser::SearchTextBox_TextChanged(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        SetPageModel(new Network::DataModel::DataModelCollection(this));
        if (!text.isEmpty()) {
            // Text of spaces alone is replaced by an empty string. Without the blocker that
            // setText would emit the change signal and enter this handler a second time.
            const QSignalBlocker quiet(SearchTextBox);
            SearchTextBox->setText(QString());
        }
        StickersSearchSection->setVisible(false);
        ItemsList->setVisible(!StickersSection->isVisibleTo(this));
        delete m_stickerSearchDataModel;
        return;
    }
    // Every change starts a new list; the one before is dropped.
    delete m_stickerSearchDataModel;
    m_stickerSearchDataModel = new InfiniteNetworkDataModel(SearchCardsRequest(text), this);
    ShowCardList(StickersSearchListview, SearchStickerHeaderView, m_stickerSearchDataModel);
    SetPageModel(m_stickerSearchDataModel);
    StickersSection->setVisible(false);
    ItemsList->setVisible(false);
    StickersSearchSection->setVisible(true);
}

// Binds a model to a list and its header area, then starts the first load. Tiles are added only
// when the model reports ItemsLoaded, so the same handler serves the first page and the later
// ones. Both areas are cleared first because the handler takes the list's tile count as the number
// of items already shown.
void EditionDetailsChooser::ShowCardList(QListWidget* list, QVBoxLayout* headers, InfiniteNetworkDataModel* model)
{
    ChooserTiles::Clear(list);
    ClearLayout(headers);
    // The handler and the load may run after a new search has deleted the model; the QPointer
    // turns null then, and both stop.
    const QPointer<InfiniteNetworkDataModel> shown = model;
    connect(model, &InfiniteNetworkDataModel::ItemsLoaded, list, [this, list, headers, shown] {
        if (!shown)
            return;
        // Adds only the items that have no tile yet: with 60 tiles and 120 items it runs through
        // rows 60 to 119. A null item still gets a tile with the placeholder text, which keeps
        // tile rows and model indexes equal.
        for (int row = list->count(); row < shown->Items().size(); ++row) {
            const std::shared_ptr<CardItem>& item = shown->Items().at(row);
            const std::shared_ptr<Photo> photo = item ? item->ToPhoto() : nullptr;
            ChooserTiles::LoadIcon(list, ChooserTiles::Add(list, {}, AppResources::gen_sticker()),
                                   photo ? photo->urlR240x240().toString() : QString());
        }
        // Header cards are built once per model, since later pages would otherwise add them again.
        // If no card has qualified so far the layout is still empty, and the next load tries
        // again.
        if (headers->count() > 0)
            return;
        for (const std::shared_ptr<CardData>& card : shown->HeaderCards()) {
            // A card with no sticker would stand as a title over an empty
            // strip.
            if (!card || ItemsOf(*card).isEmpty())
                continue;
            auto* row = new QWidget(list->parentWidget());
            auto* layout = new QVBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* titleRow = new QHBoxLayout;
            titleRow->addWidget(new QLabel(card->title, row), 1);
            const bool pages = Platform::PageRegistry::IsRegistered(StickerPageType);
            if (OffersSeeAll(*card)) {
                auto* seeAll = new QPushButton(AppResources::gen_see_all(), row);
                seeAll->setObjectName(QStringLiteral("SeeAllBtn"));
                // The lambda holds the card by shared pointer, so the card outlives the model it
                // came from for as long as the button is there.
                connect(seeAll, &QPushButton::clicked, this, [this, card] { SeeAllBtn_Tapped(card); });
                titleRow->addWidget(seeAll);
            }
            const QList<std::shared_ptr<CardItem>> items = ItemsOf(*card);
            // The user of the card's first sticker stands for the whole card. The button is left
            // out when that sticker or its user is missing, or when no sticker page is registered
            // to open.
            if (pages && !items.isEmpty() && items.first() && items.first()->user) {
                const std::shared_ptr<SimpleUser> user = items.first()->user;
                auto* userButton = new QPushButton(user->username(), row);
                userButton->setObjectName(QStringLiteral("UserBtn"));
                ButtonDressCheck::KeepWords(*userButton);
                connect(userButton, &QPushButton::clicked, this, [this, user] { UserBtn_Click(user); });
                titleRow->addWidget(userButton);
            }
            layout->addLayout(titleRow);
            QListWidget* strip = ChooserTiles::MakeStrip(row, QStringLiteral("HeaderCard"));
            strip->setFixedHeight(static_cast<int>(ItemPreviewSize) + 30);
            ChooserTiles::SetTileSize(strip, static_cast<int>(ItemPreviewSize));
            for (const std::shared_ptr<CardItem>& item : items) {
                const std::shared_ptr<Photo> photo = item ? item->ToPhoto() : nullptr;
                ChooserTiles::LoadIcon(strip, ChooserTiles::Add(strip, {}, AppResources::gen_sticker()),
                                       photo ? photo->urlR240x240().toString() : QString());
            }
            // The strip has one tile per entry of items, null ones included, so the tile's row is
            // the index into the captured copy. A null entry is turned away by
            // StickersListview_ItemClick.
            connect(strip, &QListWidget::itemClicked, this, [this, strip, items](QListWidgetItem* tile) {
                const int index = strip->row(tile);
                if (index >= 0 && index < items.size())
                    StickersListview_ItemClick(items.at(index), true);
            });
            layout->addWidget(strip);
            headers->addWidget(row);
        }
    });
    // The lambda captures nothing and takes the model as a parameter, because parameters are kept
    // in the coroutine's frame while captures would die with the temporary lambda at the first
    // suspension.
    FireAndForget([](QPointer<InfiniteNetworkDataModel> model) -> QCoro::Task<void> {
        if (model) {
            auto loadMoreItemsAsync = model->LoadMoreItemsAsync(StickerPageSize);
            co_await loadMoreItemsAsync;
        }
    }(shown));
}

// Decides what a tap on a community sticker leads to. A premium one opens the popup of the package
// it belongs to and downloads nothing here; any other is downloaded as a photo. The strings passed
// along tell where the pick came from, and while the search section shows it is "search" even for
// a sticker in a header card.
void EditionDetailsChooser::StickersListview_ItemClick(std::shared_ptr<CardItem> item, bool inHeaderCard)
{
    if (!item)
        return;
    if (item->license == QLatin1String("premium")) {
        OpenShopItem(item->package_uid);
        return;
    }
    const std::shared_ptr<Photo> photo = item->ToPhoto();
    if (!photo)
        return;
    // isVisibleTo asks whether the section would show if the page did, so the answer does not
    // depend on the page itself being on screen.
    if (StickersSearchSection->isVisibleTo(this))
        FireAndForget(DownloadPhotoDetail(photo, QStringLiteral("search"), QString()));
    else
        FireAndForget(DownloadPhotoDetail(photo, QStringLiteral("discover"),
                                          inHeaderCard ? QStringLiteral("friends_stickers_card")
                                                       : QStringLiteral("trending_card")));
}

bool EditionDetailsChooser::OffersSeeAll(const CardData& card)
{
    if (!Platform::PageRegistry::IsRegistered(StickerPageType) || card.content_url.isEmpty())
        return false;
    // The sticker page sends the service's headers to the address it gets.
    const RequestController probe(&QuorbelRequestUrlConstructor::GetStickersRemoveUrl, RequestController::Type::Get);
    return probe.IsOwnServiceAddress(probe.BaseUri().resolved(card.content_url));
}

// Tests the card again at the moment of the tap, then logs and navigates. The event is logged even
// if there is no frame to navigate.
void EditionDetailsChooser::SeeAllBtn_Tapped(std::shared_ptr<CardData> card)
{
    if (!card || !OffersSeeAll(*card))
        return;
    AnalyticsLogger::Instance().EditStickerCategoryChanged(QStringLiteral("friends_stickers_page"), QString(), QString());
    if (Platform::Frame* frame = get_PageFrame())
        frame->Navigate(StickerPageType, QVariantMap{{QStringLiteral("ContentUrl"), card->content_url.toString()},
                                                     {QStringLiteral("StickerPageTitle"), card->title},
                                                     {QStringLiteral("IsFromEditor"), true},
                                                     {QStringLiteral("ShowWithUsername"), true}});
}

// Opens the sticker page for one user. Unlike the card's link, the address is built here from the
// user's id, so there is no content_url to test.
void EditionDetailsChooser::UserBtn_Click(std::shared_ptr<SimpleUser> user)
{
    if (!user || !Platform::PageRegistry::IsRegistered(StickerPageType))
        return;
    AnalyticsLogger::Instance().EditStickerCategoryChanged(QStringLiteral("user_stickers_page"), QString(), QString());
    const QString address = RequestController::CommunityAddress(&QuorbelRequestUrlConstructor::GetUserPublicStickersUrl,
                                                                {{QStringLiteral("id"), user->id()}})
                                .toString();
    // Navigation parameters hold plain values: the user goes as its fields.
    const QVariantMap userInfo{{QStringLiteral("id"), user->id()}, {QStringLiteral("username"), user->username()}};
    if (Platform::Frame* frame = get_PageFrame())
        frame->Navigate(StickerPageType, QVariantMap{{QStringLiteral("ContentUrl"), address},
                                                     {QStringLiteral("StickerPageTitle"), AppResources::gen_stickers()},
                                                     {QStringLiteral("IsFromEditor"), true},
                                                     {QStringLiteral("UserInfo"), userInfo}});
}

// Finds the package among the page's own categories by its uid and shows its popup. Nothing
// happens if a popup is already open or no shop category carries that uid. The category, not just
// its item, is needed because an installation replaces it in the list.
void EditionDetailsChooser::OpenShopItem(const QString& uid)
{
    if (shopItemPopup || !m_categories)
        return;
    std::shared_ptr<ShopCategory> category;
    for (const std::shared_ptr<Resources::Category>& candidate : *m_categories) {
        const auto shop = std::dynamic_pointer_cast<ShopCategory>(candidate);
        if (shop && shop->Item && shop->Item->data()->shop_item_uid == uid) {
            category = shop;
            break;
        }
    }
    if (!category)
        return;
    // A shop session that has begun is continued; only an empty id gets a new one from the current
    // timestamp.
    if (AnalyticsSessionIds::Shop_sid().isEmpty())
        AnalyticsSessionIds::set_Shop_sid(DateTimeUtils::GetTimestamp());
    IShopItemPopup* popup = IShopItemPopup::Create();
    if (!popup)
        return;
    shopItemPopup = popup;
    popup->SetItem(category->Item);
    const std::weak_ptr<const int> alive = m_alive;
    // Once the popup reports a change of the installed state, the package file is taken from the
    // cache and passed to Downloaded, the same last step that InstallItem_Tapped uses. The page
    // may be gone when the cache answers, so alive is tested before page is touched.
    popup->SetItemInstalledStateChange([this, alive, category] {
        FireAndForget([](EditionDetailsChooser* page, std::weak_ptr<const int> alive,
                         std::shared_ptr<ShopCategory> category) -> QCoro::Task<void> {
            auto finding = IChooserShop::Current()->GetFromCacheAsync(category->Item->DownloadUrl());
            const std::optional<IO::WFile> file =
                co_await finding;
            if (file && !alive.expired()) {
                auto downloaded = page->Downloaded(file, category);
                co_await downloaded;
            }
        }(this, alive, category));
    });
    ShowShopPopup(popup);
}

void EditionDetailsChooser::ShowShopPopup(IShopItemPopup* popup)
{
    CheckShopPopupSize();
    // Choosing a similar package in the popup opens that package's popup.
    const std::weak_ptr<const int> alive = m_alive;
    // Runs when the popup closes. The chosen package is read first, and shopItemPopup must be null
    // before OpenShopItem is called, since its guard would otherwise take the old popup for an
    // open one and return.
    popup->Show([this, alive, popup] {
        if (alive.expired() || shopItemPopup != popup)
            return;
        const std::shared_ptr<ShopItem> similar = popup->SelectedSimilarItem();
        shopItemPopup = nullptr;
        if (similar)
            OpenShopItem(similar);
    });
}

// Opens a package picked inside another popup. It need not be among the page's categories, so
// there is no placeholder to replace and the installed-state callback does nothing.
void EditionDetailsChooser::OpenShopItem(std::shared_ptr<ShopItem> item)
{
    if (shopItemPopup || !item)
        return;
    IShopItemPopup* popup = IShopItemPopup::Create();
    if (!popup)
        return;
    shopItemPopup = popup;
    popup->SetItem(item);
    popup->SetShopItemOpenSource(QStringLiteral("similar_packages"));
    popup->SetItemInstalledStateChange([] {});
    ShowShopPopup(popup);
    // The session id is set before the event is logged, so that the event carries one.
    if (AnalyticsSessionIds::Shop_sid().isEmpty())
        AnalyticsSessionIds::set_Shop_sid(DateTimeUtils::GetTimestamp());
    AnalyticsLogger::Instance().ShopPackageOpen(QStringLiteral("similar_packages"), AnalyticsSessionIds::Shop_sid(),
                                                item->tags, 0, item->data()->shop_item_uid, item->data()->name,
                                                QString());
}

} // namespace Quorbel::Choosers
