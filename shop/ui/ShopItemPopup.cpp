/*
 * Builds and runs the shop item's popup: it gets an item, directly or by identifier, lays out its
 * details, and drives its install, download and delete steps. Package checks, transfers and button
 * presses become events for Apply, which asks NextShopItemState for the next step, carries it out
 * and redraws through SetButtonState. Coroutines hold a QPointer to the popup and their own
 * reference to the item, and compare that item with m_item after waiting before they touch the
 * view. Changes to text, state or previews end in FitToContent, which works out the popup's height
 * again.
 */
#include "shop/ui/ShopItemPopup.h"

#include "api/answers/FailureText.h"
#include "api/client/Merovant.h"
#include "api/records/shop/ShopItemContainer.h"
#include "api/records/shop/ShopMiniItem.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/Storyboard.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "shell/widgets/ImageControl.h"
#include "shell/popups/ShowMessage.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/packages/DownloadProgressText.h"
#include "shop/ui/IShopPackageCache.h"
#include "shop/ui/ShopClient.h"
#include "shop/ui/ShopGridSizing.h"
#include "shop/ui/ShopRecordRequest.h"
#include "shop/ui/ShopSpinner.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QColor>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace Quorbel::Shop {

namespace {

using namespace std::chrono_literals;

// takeAt hands over ownership of the layout item but not of its widget, so both are deleted here.
// The widgets go at once, so pointers to them kept elsewhere must be dropped right after the call.
void Clear(QLayout* layout)
{
    while (QLayoutItem* child = layout->takeAt(0)) {
        delete child->widget();
        delete child;
    }
}

} // namespace

ShopItemPopup::ShopItemPopup()
    : ShopItemNameTBlock(new QLabel), DescriptionTBlock(new QLabel), ShopBannerImg(new ImageControl),
      InstallBtn(new QPushButton), StateInfoPanel(new QWidget), InstallGlyph(new QLabel),
      StateContentMainTextBlock(new QLabel), StateContentImg(new ShopSpinner), SpinnerStoryboard(new Platform::Storyboard(this)),
      MoreBtn(new QPushButton), CloseButton(new QPushButton), PreviewGrid(new QWidget),
      SimilarPackagesGrid(new QWidget), DownloadProgressBlock(new QLabel), CancelDownloadBtn(new QPushButton)
{
    // Build has to come first: SetButtonState uses m_progressTimer, and the connections below need
    // the timer too. The FitToContent inside SetButtonState returns early here, because m_largest
    // is still invalid.
    Build();
    SetButtonState(ShopItemState::NoState);
    m_isShowingSimilar = false;
    connect(InstallBtn, &QPushButton::clicked, this, &ShopItemPopup::button_Click);
    connect(MoreBtn, &QPushButton::clicked, this, &ShopItemPopup::MoreBtn_Clicked);
    connect(CloseButton, &QPushButton::clicked, this, &ShopItemPopup::CloseButton_Click);
    connect(CancelDownloadBtn, &QPushButton::clicked, this, &ShopItemPopup::CancelDownload_Click);
    connect(m_progressTimer, &QTimer::timeout, this, &ShopItemPopup::ShowDownloadProgress);
    // The cleanup runs before the opener's callback, so the callback finds the popup without an
    // item but with SelectedSimilarItem still set. The exchange empties m_closed before calling
    // it, so a repeated close signal cannot run the same callback twice.
    connect(this, &PopupControlAppModel::OnClose, this, [this](OnCloseEventArgs&) {
        ShopItemPopup_OnClose();
        if (const auto closed = std::exchange(m_closed, {}))
            closed();
    });
    // The content's width decides the preview size, so its resize events are watched here and
    // reach ShopItemPopup_SizeChanged through eventFilter.
    Content()->installEventFilter(this);
}

ShopItemPopup::~ShopItemPopup() = default;

// The constructor makes the widgets without parents; adding them to these layouts gives them their
// owners. The top-level layout's margins and spacing are read back by ContentHeight, so they can
// be changed here without touching that sum. The 24 in LayOutPreviews, however, is the left and
// right margin of 12 written out, and must follow a change.
void ShopItemPopup::Build()
{
    setObjectName(QStringLiteral("ShopItemPopup"));
    Content()->setObjectName(QStringLiteral("MainInfoGrid"));
    Content()->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout;
    ShopBannerImg->setFixedSize(48, 48);
    ShopBannerImg->SetStretch(Platform::Stretch::Uniform);
    header->addWidget(ShopBannerImg);
    QFont nameFont = ShopItemNameTBlock->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.25);
    ShopItemNameTBlock->setFont(nameFont);
    ShopItemNameTBlock->setWordWrap(true);
    // The catalogue's names and descriptions are text, never markup.
    ShopItemNameTBlock->setTextFormat(Qt::PlainText);
    DescriptionTBlock->setTextFormat(Qt::PlainText);
    header->addWidget(ShopItemNameTBlock, 1);
    CloseButton->setText(QStringLiteral("✕"));
    CloseButton->setFlat(true);
    CloseButton->setFixedSize(32, 32);
    ThemeIcon::Dress(*CloseButton, QStringLiteral("window-close"), {}, AppResources::gen_close());
    CloseButton->setText(QString());
    header->addWidget(CloseButton, 0, Qt::AlignTop);
    layout->addLayout(header);

    DescriptionTBlock->setWordWrap(true);
    layout->addWidget(DescriptionTBlock);

    // The state control: the state text, or the spinner in its place.
    auto* state = new QHBoxLayout;
    // The button carries its own layout, so the words and the spinner lie on top of it. Whatever
    // is laid there ignores the mouse, otherwise it would take the clicks meant for the button.
    auto* inside = new QHBoxLayout(InstallBtn);
    inside->setContentsMargins(12, 4, 12, 4);
    auto* info = new QHBoxLayout(StateInfoPanel);
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(8);
    StateContentMainTextBlock->setAlignment(Qt::AlignCenter);
    StateContentMainTextBlock->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The download icon stands before the word, in the panel that holds the
    // word: as the button's own icon it was drawn in the button's middle,
    // under the word that the panel lays over the button.
    InstallGlyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    info->addStretch(1);
    info->addWidget(InstallGlyph);
    info->addWidget(StateContentMainTextBlock);
    info->addStretch(1);
    StateInfoPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
    StateContentImg->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(StateInfoPanel, 1);
    inside->addWidget(StateContentImg, 0, Qt::AlignCenter);
    StateContentImg->setVisible(false);
    InstallBtn->setMinimumSize(160, 36);
    ThemeIcon::Dress(*InstallBtn, QStringLiteral("download"));
    // The button is used to obtain the themed icon: it is drawn into the label at the style's icon
    // size, and only then taken off the button. Clearing the icon first would leave the label
    // empty.
    const int glyph = InstallBtn->style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, InstallBtn);
    InstallGlyph->setPixmap(InstallBtn->icon().pixmap(glyph, glyph));
    InstallBtn->setIcon(QIcon());
    state->addWidget(InstallBtn, 1);
    MoreBtn->setText(QStringLiteral("⋯"));
    MoreBtn->setFixedSize(36, 36);
    ThemeIcon::Dress(*MoreBtn, QStringLiteral("overflow-menu"), {}, AppResources::gen_more());
    MoreBtn->setText(QString());
    state->addWidget(MoreBtn);
    layout->addLayout(state);

    // While a download runs: how far it has come, and its Cancel.
    auto* progress = new QHBoxLayout;
    DownloadProgressBlock->setObjectName(QStringLiteral("DownloadProgressBlock"));
    progress->addWidget(DownloadProgressBlock, 1);
    CancelDownloadBtn->setObjectName(QStringLiteral("CancelDownloadBtn"));
    CancelDownloadBtn->setText(AppResources::gen_cancel());
    ThemeIcon::Dress(*CancelDownloadBtn, QStringLiteral("dialog-cancel"));
    progress->addWidget(CancelDownloadBtn);
    layout->addLayout(progress);
    DownloadProgressBlock->setVisible(false);
    CancelDownloadBtn->setVisible(false);
    // Progress is polled, not pushed: while the state is StateDownloading, each tick reads the
    // cache's figures, about five times a second. SetButtonState starts and stops the timer.
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(200);

    // This only describes the turn. Apply begins it when a download starts, and SetButtonState
    // stops it on each state change.
    SpinnerStoryboard->AddDoubleAnimation(StateContentImg, "Angle", 0.0, 360.0, 900ms);
    SpinnerStoryboard->SetRepeatCount(-1);

    m_previewLayout = new QGridLayout(PreviewGrid);
    m_previewLayout->setContentsMargins(0, 0, 0, 0);
    m_previewLayout->setSpacing(4);
    // Keeps a grid smaller than its area in the top left corner instead of spreading the previews
    // over the free space.
    m_previewLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_previews = new QScrollArea;
    QScrollArea* const previews = m_previews;
    previews->setWidgetResizable(true);
    previews->setFrameShape(QFrame::NoFrame);
    previews->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    previews->setWidget(PreviewGrid);
    // The previews lie on the item's own colour.
    previews->viewport()->setAutoFillBackground(false);
    PreviewGrid->setAutoFillBackground(false);
    // The previews are the only entry with a stretch factor, so spare height goes to them and not
    // between the other rows.
    layout->addWidget(previews, 1);

    auto* similar = new QVBoxLayout(SimilarPackagesGrid);
    similar->setContentsMargins(0, 0, 0, 0);
    similar->addWidget(new QLabel(AppResources::shop_you_may_also_like()));
    m_similarList = new QVBoxLayout;
    similar->addLayout(m_similarList);
    SimilarPackagesGrid->setVisible(false);
    layout->addWidget(SimilarPackagesGrid);
}

void ShopItemPopup::SetItem(std::shared_ptr<ShopItem> item) { SetItemValue(std::move(item)); }

// Null is allowed and means no item; closing uses it to detach the popup from work that is still
// running. m_isSingleImg is derived here so that it cannot disagree with the item.
void ShopItemPopup::SetItemValue(std::shared_ptr<ShopItem> item)
{
    m_item = std::move(item);
    m_isSingleImg = m_item && m_item->data()->PreviewType() == ShopIconsPreviewType::Image;
}

void ShopItemPopup::SetShopItemUId(const QString& shopItemUId) { m_shopItemUId = shopItemUId; }

void ShopItemPopup::SetShopItemOpenSource(const QString& source) { m_shopItemOpenSource = source; }

// The size is kept as an upper limit, not applied as it stands: FitToContent uses the full width
// but only as much height as the content needs.
void ShopItemPopup::SetPopupSize(QSize size)
{
    m_largest = size;
    FitToContent();
}

// For example, with a limit of 400 by 600, content that wants 450 gives a popup of 400 by 450 with
// the previews at full height. Content that wants 900 gives 400 by 600, and the scroll area's
// height is released so that it can shrink and scroll.
void ShopItemPopup::FitToContent()
{
    if (!m_largest.isValid())
        return;
    const int width = m_largest.width();
    const int wanted = ContentHeight(width);
    // Room for all previews: the area holds them at their height, so the
    // layout squeezes nothing; otherwise it takes what is left and scrolls.
    if (wanted <= m_largest.height()) {
        m_previews->setFixedHeight(m_previewsHeight);
    } else {
        m_previews->setMinimumHeight(0);
        m_previews->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    // The base class must be named: a plain call would find this class's SetPopupSize, which
    // overwrites m_largest and calls FitToContent again without end.
    PopupControl::SetPopupSize({width, std::min(m_largest.height(), wanted)});
}

// Adds up the entries of the top-level layout at the given width. Three visible entries of 48, 36
// and 200 give 24 for the margins, 284 for the entries and 2 gaps of 8, so 324.
int ShopItemPopup::ContentHeight(int width) const
{
    const QLayout* layout = Content()->layout();
    const QMargins margins = layout->contentsMargins();
    const int inner = width - margins.left() - margins.right();
    int height = margins.top() + margins.bottom();
    int shown = 0;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // Hidden widgets count as empty in Qt layouts and take neither height nor a gap, so a
        // hidden similar section or progress row does not enlarge the popup.
        if (item->isEmpty())
            continue;
        ++shown;
        // The previews whole: the scroll area's own hint is a guess, and
        // previews just added are not shown yet.
        if (item->widget() == m_previews)
            height += m_previewsHeight;
        else
            height += item->hasHeightForWidth() ? item->heightForWidth(inner) : item->sizeHint().height();
    }
    return height + layout->spacing() * std::max(0, shown - 1);
}

void ShopItemPopup::SetItemInstalledStateChange(std::function<void()> changed)
{
    m_itemInstalledStateChange = std::move(changed);
}

void ShopItemPopup::Show(std::function<void()> closed)
{
    m_closed = std::move(closed);
    ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
}

// The item is loaded on the first show only. A later show event of the same popup must not ask
// again or append the preview addresses a second time.
void ShopItemPopup::showEvent(QShowEvent* event)
{
    PopupControl::showEvent(event);
    if (!m_isFirst)
        return;
    m_isFirst = false;
    FireAndForget(LoadedAsync(this));
}

bool ShopItemPopup::eventFilter(QObject* watched, QEvent* event)
{
    // Only a new width changes the previews; fitting the height must not
    // make them anew.
    if (watched == Content() && event->type() == QEvent::Resize && Content()->width() != m_oldSize)
        ShopItemPopup_SizeChanged(Content()->width());
    return PopupControl::eventFilter(watched, event);
}

// Either the item was handed over and can be shown at once, or it is fetched by its identifier.
// The steps between the waits use only locals, so self is tested once, after the last wait and
// before the popup is touched again.
QCoro::Task<void> ShopItemPopup::LoadedAsync(QPointer<ShopItemPopup> self)
{
    if (self->m_item || self->m_shopItemUId.isEmpty()) {
        self->SetUpViewInfo();
        co_return;
    }
    // The identifier goes into the address as one encoded path segment.
    const QString uid = self->m_shopItemUId;
    // Another package's record would open in this one's place.
    std::function<bool(const ShopItemContainer&)> isAsked = [uid](const ShopItemContainer& record) {
        return record.response && record.response->data() && record.response->data()->shop_item_uid == uid;
    };
    auto requesting = RequestRecordAsync<ShopItemContainer>(&QuorbelRequestUrlConstructor::GetShopItemUrl,
                                                            QStringLiteral("uid"), uid, std::move(isAsked));
    const std::shared_ptr<ShopItemContainer> answer = co_await requesting;
    // A failed request leaves an empty popup that can only be closed.
    if (!answer || !answer->response)
        co_return;
    // The catalogue's own object is the one whose flag the store saves; a
    // link may come before anything asked for the catalogue.
    auto cataloguing = ShopController::Instance()->IsItemsHaveBeenGot(CancellationToken::None());
    co_await cataloguing;
    auto adopting = ShopItemsManager::Instance()->AdoptAsync(answer->response);
    const std::shared_ptr<ShopItem> fetched = co_await adopting;
    if (!self)
        co_return;
    // The order matters: SetUpViewInfo fills m_shopData from the new item, and CheckSize then
    // sizes those previews. The width may have arrived while there was no item, when CheckSize
    // returned without working out an edge.
    self->SetItemValue(fetched);
    self->SetUpViewInfo();
    self->CheckSize();
    if (self->m_shopItemOpenSource.isEmpty())
        co_return;
    // Reached only for an item fetched by identifier with an open source set; an item given
    // through SetItem returns earlier and is not logged here. A missing price is logged as 0.
    const ShopItemData& data = *fetched->data();
    AnalyticsLogger::Instance().ShopPackageOpen(self->m_shopItemOpenSource, AnalyticsSessionIds::Shop_sid(),
                                                fetched->tags, data.price.value_or(0), data.shop_item_uid, data.name,
                                                QString());
}

void ShopItemPopup::SetUpViewInfo()
{
    if (!m_item)
        return;
    ShowItemInfo();
    FireAndForget(SetUpViewInfoAsync(this, m_item));
    LoadShopIcons();
    // Once, as soon as the popup has its item.
    if (!std::exchange(m_similarAsked, true))
        FireAndForget(ShowSimilarAsync(this, m_item));
}

// Brings the button into line with the package cache. A download already running for this address
// is shown as such before the file checks; m_downloadCancel is empty if this popup did not start
// it, so no Cancel appears.
QCoro::Task<void> ShopItemPopup::SetUpViewInfoAsync(QPointer<ShopItemPopup> self, std::shared_ptr<ShopItem> item)
{
    const std::shared_ptr<IShopPackageCache> cache = IShopPackageCache::Current();
    const QString url = item->DownloadUrl();
    if (cache->IsDownloading(url)) {
        self->Apply(ShopItemEvent::FoundDownloading);
        co_return;
    }
    auto checking = IShopPackageCache::TryIsDamagedAsync(url);
    const bool damaged = co_await checking;
    auto finding = IShopPackageCache::TryIsCachedAsync(url);
    const bool cached = co_await finding;
    // The popup may have been destroyed, or closed and its item cleared, during the two checks.
    // The result then belongs to nothing on screen.
    if (!self || self->m_item != item)
        co_return;
    // Damage is tested first, so a package reported as both damaged and cached is treated as
    // damaged.
    if (damaged)
        self->Apply(ShopItemEvent::FoundDamaged);
    else
        self->Apply(cached ? ShopItemEvent::FoundCached : ShopItemEvent::FoundMissing);
}

// The short description stands in when the long one is empty. A colour string that Qt cannot parse
// leaves the current background. New texts may wrap to more lines, hence the fit at the end.
void ShopItemPopup::ShowItemInfo()
{
    const ShopItemData& data = *m_item->data();
    ShopItemNameTBlock->setText(data.name);
    DescriptionTBlock->setText(data.description().isEmpty() ? data.mini_description() : data.description());
    ShopBannerImg->SetUrl(m_item->ShopItemCategoryIconUrl());
    QPalette look = Content()->palette();
    const QColor colour = QColor::fromString(data.color());
    if (colour.isValid())
        look.setColor(QPalette::Window, colour);
    Content()->setPalette(look);
    FitToContent();
}

// Appends to m_shopData, which is emptied only on closing, so it must run once per item; a second
// run would show each preview twice.
void ShopItemPopup::LoadShopIcons()
{
    if (!m_item)
        return;
    const ShopItemData& data = *m_item->data();
    for (const int index : ShopGridSizing::PreviewIndexes(data.PreviewType(), data.preview_count()))
        m_shopData.append(m_item->ShopItemIconUrl(index));
    LayOutPreviews();
}

// The width is stored even without an item, so that CheckSize can use it once a fetched item
// arrives. It is also what eventFilter compares with, so changes of height alone stop there.
void ShopItemPopup::ShopItemPopup_SizeChanged(double width)
{
    m_oldSize = width;
    CheckSize();
}

void ShopItemPopup::CheckSize()
{
    if (!m_item)
        return;
    const ShopItemData& data = *m_item->data();
    m_itemSize = ShopGridSizing::PreviewItemSize(m_oldSize, data.PreviewType(), data.PreviewSize());
    LayOutPreviews();
}

// Makes all preview controls anew from m_shopData at the current edge. The old ones are deleted
// first, and their pointers dropped with them.
void ShopItemPopup::LayOutPreviews()
{
    Clear(m_previewLayout);
    m_previewControls.clear();
    if (!m_item) {
        PlacePreviews();
        return;
    }
    const ShopItemData& data = *m_item->data();
    const int columns = ShopGridSizing::PreviewColumns(data.PreviewType(), data.PreviewSize());
    // The previews sit inside the popup's margins, a little narrower than
    // the edge the popup's width gives.
    const int edge = std::max(0, static_cast<int>(m_itemSize) - 24 / columns);
    for (qsizetype i = 0; i < m_shopData.size(); ++i) {
        auto* preview = new ImageControl;
        preview->SetStretch(Platform::Stretch::Uniform);
        preview->setFixedSize(edge, edge);
        m_previewControls.append(preview);
        // A preview the service cannot give would leave a blank square.
        connect(preview, &ImageControl::LoadingStateChanged, this, [this, preview](bool loading) {
            if (!loading && !preview->IsLoaded())
                DropPreview(preview);
        });
        // The address is set last, after the control is listed and connected, so a failure
        // reported during this very call is handled as well. The loop runs over the addresses, so
        // a control dropped meanwhile does not disturb it.
        preview->SetUrl(m_shopData.at(i));
    }
    PlacePreviews();
}

void ShopItemPopup::DropPreview(ImageControl* preview)
{
    // A preview leaves the list once; a further failure signal before its deletion finds nothing
    // and stops here.
    if (!m_previewControls.removeOne(preview))
        return;
    m_previewLayout->removeWidget(preview);
    preview->hide();
    // This runs inside the preview's own signal, so deleting it at once would destroy the sender
    // while it is still emitting.
    preview->deleteLater();
    PlacePreviews();
}

// Takes the remaining previews out of the grid and puts them back in order, so a dropped one
// leaves no gap. It also sets m_previewsHeight, on which FitToContent relies.
void ShopItemPopup::PlacePreviews()
{
    const int columns = m_item ? ShopGridSizing::PreviewColumns(m_item->data()->PreviewType(),
                                                                m_item->data()->PreviewSize())
                               : 1;
    for (ImageControl* preview : m_previewControls)
        m_previewLayout->removeWidget(preview);
    int edge = 0;
    for (qsizetype i = 0; i < m_previewControls.size(); ++i) {
        ImageControl* preview = m_previewControls.at(i);
        edge = preview->height();
        m_previewLayout->addWidget(preview, static_cast<int>(i / columns), static_cast<int>(i % columns));
    }
    // Rounds up to whole rows. Five previews in 4 columns give (5 + 3) / 4 = 2 rows; at an edge of
    // 90 the height is 2 * 90 + 4 = 184. No previews give 0 rows and height 0.
    const int rows = static_cast<int>((m_previewControls.size() + columns - 1) / columns);
    m_previewsHeight = rows * edge + std::max(0, rows - 1) * m_previewLayout->spacing();
    // No empty row in the popup for an item without previews.
    m_previews->setVisible(rows > 0);
    FitToContent();
}

// Shows a state without deciding anything; after construction only Apply calls it. The optional
// fields of the view leave a widget as the previous state had it when they are not set.
void ShopItemPopup::SetButtonState(ShopItemState state)
{
    m_itemState = state;
    const ShopItemStateView view = ViewOf(state);
    InstallBtn->setVisible(view.InstallButtonVisible);
    SpinnerStoryboard->Stop();
    if (view.InstallButtonHitTestable)
        InstallBtn->setEnabled(*view.InstallButtonHitTestable);
    if (view.StateInfoVisible)
        StateInfoPanel->setVisible(*view.StateInfoVisible);
    if (view.SpinnerVisible)
        StateContentImg->setVisible(*view.SpinnerVisible);
    MoreBtn->setVisible(view.MoreButtonVisible);
    if (view.TextKey)
        StateContentMainTextBlock->setText(AppResources::GetString(*view.TextKey).value_or(QString()));
    const bool downloading = state == ShopItemState::StateDownloading;
    // The button shows its state's words, or the spinner in their place
    // while it downloads; it is named by what it shows.
    InstallBtn->setAccessibleName(downloading ? AppResources::msg_downloading() : StateContentMainTextBlock->text());
    // The text is cleared so that figures from an earlier download do not stand there until the
    // timer's first tick.
    DownloadProgressBlock->setVisible(downloading);
    DownloadProgressBlock->clear();
    // Cancel needs a token source, which exists only for a download this popup started. For a new
    // download Apply makes it after this call and shows the button itself.
    CancelDownloadBtn->setVisible(downloading && m_downloadCancel.has_value());
    if (downloading)
        m_progressTimer->start();
    else
        m_progressTimer->stop();
    FitToContent();
    emit ItemStateShown(state);
}

// The transition decides and this method carries it out, in a fixed order. The local reference
// keeps the item for the later steps and signals even if m_item changes on the way.
void ShopItemPopup::Apply(ShopItemEvent event)
{
    const std::shared_ptr<ShopItem> item = m_item;
    if (!item)
        return;
    const ShopItemTransition next = NextShopItemState(m_itemState, item->IsInstalled(), event);
    // The flag is set before the save, so that the stored catalogue holds the new value.
    item->set_IsInstalled(next.IsInstalled);
    if (next.SaveCatalogue)
        ShopItemsManager::Instance()->Update();
    if (next.ShowDownloadError) {
        // What stopped the transfer; the network error text when nothing said.
        ShowMessage::ShowErrorMessage(FailureText::Of(m_downloadFailure));
    }
    // Has to come before the download block: it stops the spinner's animation and hides Cancel
    // while there is no token source, which would undo what that block sets up.
    SetButtonState(next.State);
    if (next.StartDownload) {
        SpinnerStoryboard->Begin();
        m_downloadCancel.emplace();
        CancelDownloadBtn->setVisible(true);
        // The Cancel is taller than the progress text beside it.
        FitToContent();
        // The coroutine gets its own copy of the source, so it can still ask whether a cancel was
        // requested after the popup has reset m_downloadCancel.
        FireAndForget(DownloadAsync(this, item, *m_downloadCancel));
    }
    if (next.DeletePackage)
        FireAndForget(DeleteAsync(this, item));
    if (next.RaiseStateChanged)
        emit StateChanged(this, item);
    if (next.NotifyInstalledStateChange && m_itemInstalledStateChange)
        m_itemInstalledStateChange();
}

// A press counts only when there is something to fetch; a damaged package goes the same way as a
// missing one. The item test here is what lets HandleStateInstall use m_item without a check.
void ShopItemPopup::button_Click()
{
    if ((m_itemState == ShopItemState::StateInstall || m_itemState == ShopItemState::StateDamaged) && m_item)
        HandleStateInstall();
}

// The press is logged for registered clients only, but the install goes ahead either way.
void ShopItemPopup::HandleStateInstall()
{
    if (ShopClient::IsRegistered()) {
        const ShopItemData& data = *m_item->data();
        AnalyticsLogger::Instance().ShopPackageInstall(AnalyticsSessionIds::Shop_sid(), data.price.value_or(0),
                                                       data.shop_item_uid, QString(), ShopController::IsFree(*m_item));
    }
    Apply(ShopItemEvent::InstallPressed);
}

QCoro::Task<void> ShopItemPopup::DownloadAsync(QPointer<ShopItemPopup> self, std::shared_ptr<ShopItem> item,
                                               CancellationTokenSource cancel)
{
    auto fetching = IShopPackageCache::TryFetchAsync(item->DownloadUrl(), cancel.Token());
    const IShopPackageCache::FetchOutcome outcome = co_await fetching;
    const bool fetched = outcome.Fetched;
    // A fetch that finished wins over a cancel that came too late: the package is there, so it
    // counts as success.
    const bool cancelled = !fetched && cancel.IsCancellationRequested();
    if (self && self->m_item == item) {
        // Both are set before Apply, which reads the failure for its message and, through
        // SetButtonState, shows Cancel by whether a source is held.
        self->m_downloadCancel.reset();
        self->m_downloadFailure = outcome.Failure;
        if (cancelled)
            self->Apply(ShopItemEvent::DownloadCancelled);
        else
            self->Apply(fetched ? ShopItemEvent::DownloadSucceeded : ShopItemEvent::DownloadFailed);
        co_return;
    }
    // The popup has closed; a finished download still installs the item.
    if (fetched && !item->IsInstalled()) {
        item->set_IsInstalled(true);
        ShopItemsManager::Instance()->Update();
    }
}

// The state is tested again because a tick may find the download over or the item gone. When the
// cache has no figures, the last text stays.
void ShopItemPopup::ShowDownloadProgress()
{
    if (!m_item || m_itemState != ShopItemState::StateDownloading)
        return;
    if (const auto progress = IShopPackageCache::Current()->DownloadProgress(m_item->DownloadUrl()))
        DownloadProgressBlock->setText(DownloadProgressText::Of(progress->Received, progress->Total));
}

// Only asks the transfer to stop. The button's state changes later, when DownloadAsync sees the
// fetch end.
void ShopItemPopup::CancelDownload_Click()
{
    if (m_downloadCancel)
        m_downloadCancel->Cancel();
}

void ShopItemPopup::MoreBtn_Clicked()
{
    // One menu at a time.
    if (m_morePopup && m_morePopup->isVisible())
        return;
    auto* menu = new QMenu(this);
    // The menu deletes itself on closing, which turns the QPointer m_morePopup to null; so the
    // test above and MoreMenu never meet a deleted menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<ShopItemPopup> self(this);
    menu->addAction(AppResources::gen_uninstall(), this, [self] {
        if (self)
            self->HandleStateInstalled();
    });
    m_morePopup = menu;
    menu->popup(MoreBtn->mapToGlobal(QPoint(0, MoreBtn->height())));
}

void ShopItemPopup::HandleStateInstalled() { Apply(ShopItemEvent::UninstallChosen); }

// Success means that the wait ended without an exception. With the popup still on this item, the
// state machine takes the result; otherwise the flag is cleared and saved here directly, so that
// the catalogue still matches the cache.
QCoro::Task<void> ShopItemPopup::DeleteAsync(QPointer<ShopItemPopup> self, std::shared_ptr<ShopItem> item)
{
    bool deleted = false;
    try {
        auto deleting = IShopPackageCache::Current()->DeleteFileAsync(item->DownloadUrl());
        co_await deleting;
        deleted = true;
    } catch (const std::exception&) {
        // Swallowed: the package is still there, and the state shows it.
    }
    if (self && self->m_item == item) {
        self->Apply(deleted ? ShopItemEvent::DeletionSucceeded : ShopItemEvent::DeletionFailed);
        co_return;
    }
    if (deleted && item->IsInstalled()) {
        item->set_IsInstalled(false);
        ShopItemsManager::Instance()->Update();
    }
}

// Looks the item up by identifier in the client's own shop list and takes the similar identifiers
// from the first match. With no client, no match, an empty list or a failed request it ends
// quietly, and the section stays hidden.
QCoro::Task<void> ShopItemPopup::ShowSimilarAsync(QPointer<ShopItemPopup> self, std::shared_ptr<ShopItem> item)
{
    const std::shared_ptr<Merovant> client = ShopClient::Current();
    if (!client || !client->ShopItems)
        co_return;
    QStringList similarUids;
    for (const auto& entry : *client->ShopItems) {
        if (entry && entry->data && entry->data->shop_item_uid == item->data()->shop_item_uid) {
            similarUids = entry->similar_items.value_or(QStringList());
            break;
        }
    }
    if (similarUids.isEmpty())
        co_return;
    Items similar;
    try {
        auto finding = ShopController::GetSimilarItemsAsync(similarUids);
        similar = co_await finding;
    } catch (const std::exception&) {
        co_return;
    }
    if (self && self->m_item == item)
        self->ShowSimilarItems(similar);
}

// Adds to the list without clearing it, and relies on m_similarAsked to be called once. Null
// entries are skipped; if nothing else is left, the section stays hidden.
void ShopItemPopup::ShowSimilarItems(const Items& items)
{
    for (const auto& item : items) {
        if (!item)
            continue;
        m_similarItems.append(item);
        auto* button = new QPushButton(item->data()->name);
        button->setFlat(true);
        connect(button, &QPushButton::clicked, this, [this, item] { Simialar_Selected(item); });
        m_similarList->addWidget(button);
    }
    m_isShowingSimilar = !m_similarItems.isEmpty();
    SimilarPackagesGrid->setVisible(m_isShowingSimilar);
    FitToContent();
}

// The choice is stored before closing, because the close callback is where the opener can read it
// through SelectedSimilarItem. Closing leaves it in place.
void ShopItemPopup::Simialar_Selected(std::shared_ptr<ShopItem> item)
{
    m_selectedSimilarItem = std::move(item);
    Close();
}

void ShopItemPopup::CloseButton_Click() { Close(); }

void ShopItemPopup::ShopItemPopup_OnClose()
{
    m_shopData.clear();
    // With m_item null, coroutines still waiting find that their item no longer matches and leave
    // the view alone. Downloads and deletions then record their result on the item itself.
    SetItemValue(nullptr);
    Clear(m_previewLayout);
    m_previewControls.clear();
    if (m_morePopup)
        m_morePopup->close();
}

} // namespace Quorbel::Shop
