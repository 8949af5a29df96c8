/*
 * Shows the photos of a source one at a time in a strip of layers, with panels for details,
 * actions and related photos over it. Mouse, touch and wheel go through BrowserGestures, whose
 * outcome becomes a page turn, a zoom or an opened section. PhotoStrip decides which layers exist,
 * and its signals create and delete the graphics items here. Each change of the current photo ends
 * in SetCurrent, which restarts the related lists and refreshes the record. Requests outlive
 * clicks and even the browser, so after each wait the code checks that the browser lives and the
 * photo is still shown.
 */
#include "social/browser/PhotoBrowserPopup.h"

#include "api/answers/UnsettledChange.h"
#include "social/details/PhotoInCollection.h"
#include "api/answers/FailureText.h"
#include "controls/text/RichText.h"

#include "api/actions/ActionMessages.h"
#include "api/actions/PhotoExt.h"
#include "api/actions/SignInCheck.h"
#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/records/common/LocalizedText.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/IUserSession.h"
#include "api/users/SimpleUser.h"
#include "api/users/User.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "controls/popups/ToolTip.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "api/records/community/Photo.h"
#include "core/async/OperationCanceledException.h"
#include "core/net/ImageDownloader.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "shell/widgets/ThemeIcon.h"
#include "platform/ui/PageRegistry.h"
#include "shell/popups/PopupFrame.h"
#include "shell/popups/ShowMessage.h"
#include "foundation/settings/LocalStorageManager.h"
#include "social/browser/IPhotoPublishPopups.h"
#include "social/browser/ImageGraphPage.h"
#include "social/browser/MoreActionsOnPhotoPopup.h"
#include "social/browser/PhotoActionIcons.h"
#include "social/browser/ReportImagePopup.h"
#include "social/browser/ServiceRequest.h"
#include "controls/network/NetworkErrorControl.h"
#include "social/browser/PhotoGridView.h"
#include "social/browser/PhotoModelSource.h"
#include "social/browser/PhotoStrip.h"
#include "social/browser/RelatedPhotoLists.h"
#include "social/details/PhotoDetailsPopup.h"
#include "social/details/UserCollections.h"
#include "social/people/CommunityPageSupport.h"
#include "texts/AppResources.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>

namespace Quorbel {

namespace {

constexpr int PanelHeight = 56;
constexpr int BottomPanelHeight = 72;

// A count the service did not send shows as 0.
QString CountText(const std::optional<int>& count) { return QString::number(count.value_or(0)); }

// Empty without a session or a signed-in user, which the menu and RefreshPhoto take as nobody.
QString SignedInUserId()
{
    const IUserSession* session = IUserSession::Current();
    const std::shared_ptr<User> user = session ? session->SignedInUser() : nullptr;
    return user ? user->id() : QString();
}

// Fits the layer's picture into its layer; a sticker is drawn smaller than
// the page, so it reads as a sticker.
void FitPicture(QGraphicsRectItem* outer, QGraphicsPixmapItem* picture, bool sticker)
{
    const QSizeF size = outer->rect().size();
    const QSizeF box = sticker ? QSizeF(std::max(0.0, size.width() - PhotoBrowserPopup::IgnoreSizeForStickerWidth),
                                        std::max(0.0, size.height() - PhotoBrowserPopup::IgnoreSizeForStickerHeight))
                               : size;
    picture->setPos((size.width() - box.width()) / 2, (size.height() - box.height()) / 2);
    // Scaling starts from the full picture kept under data key 0, not from the pixmap shown, so
    // repeated resizing does not blur it. Before the picture has loaded there is no image and only
    // the position is set.
    const QImage image = picture->data(0).value<QImage>();
    if (image.isNull() || box.isEmpty())
        return;
    const QPixmap fitted =
        QPixmap::fromImage(image).scaled(box.toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture->setPixmap(fitted);
    // Centres the picture in its box: an image of 600 × 300 in a box of 300 × 300 becomes 300 ×
    // 150 and is moved down by 75.
    picture->setOffset((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2);
}

// The layer's items are touched only while the layer's token lives: the
// strip deletes layers while their pictures load, and a layer made since may
// stand at the same address.
QCoro::Task<void> ShowPicture(std::weak_ptr<const int> layerAlive, QGraphicsRectItem* outer,
                              QGraphicsPixmapItem* picture, bool sticker, QUrl address)
{
    ImageCache::ImageDownloader::Bitmap bitmap;
    try {
        bitmap = co_await ImageCache::ImageDownloader::GetImageAsync(address);
    } catch (...) {
        co_return; // the layer stays dark; the details still show
    }
    // Checked after the wait and before either item is touched; a download that gave no bitmap
    // ends here too.
    if (layerAlive.expired() || !bitmap)
        co_return;
    picture->setData(0, bitmap->Picture());
    FitPicture(outer, picture, sticker);
}

// Hands the events of the widgets it is installed on to the browser.
class OwnWidgetsFilter final : public QObject {
public:
    // The filter belongs to its parent; a true answer of handle stops the event there, a false one
    // lets the widget have it.
    OwnWidgetsFilter(std::function<bool(QObject*, QEvent*)> handle, QObject* parent)
        : QObject(parent), handle(std::move(handle))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return handle(watched, event); }

private:
    const std::function<bool(QObject*, QEvent*)> handle;
};

} // namespace

PhotoBrowserPopup* PhotoBrowserPopup::Create(std::shared_ptr<PhotoDataSource> source, std::shared_ptr<Photo> photo)
{
    // The constructor looks the photo up in the source, so a photo that is not in it gives no
    // browser at all.
    if (!source || !photo || !source->Contains(photo))
        return nullptr;
    return new PhotoBrowserPopup(std::move(source), std::move(photo));
}

// Passes a null on, so each Show answers null when Create refused.
PhotoBrowserPopup* PhotoBrowserPopup::ShownOnRoot(PhotoBrowserPopup* popup)
{
    if (popup)
        popup->ShowOnRoot(true, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    return popup;
}

PhotoBrowserPopup* PhotoBrowserPopup::Show(std::shared_ptr<PhotoDataSource> source, std::shared_ptr<Photo> photo)
{
    return ShownOnRoot(Create(std::move(source), std::move(photo)));
}

PhotoBrowserPopup* PhotoBrowserPopup::Show(std::shared_ptr<PhotoDataSource> source, std::shared_ptr<Photo> photo,
                                           QString currentStasheryID)
{
    PhotoBrowserPopup* popup = Create(std::move(source), std::move(photo));
    // Set before the browser is shown; the menu offers the removal from a collection only when
    // this id is not empty.
    if (popup)
        popup->currentStasheryID = std::move(currentStasheryID);
    return ShownOnRoot(popup);
}

PhotoBrowserPopup* PhotoBrowserPopup::Show(std::shared_ptr<PhotoDataSource> source, std::shared_ptr<Photo> photo,
                                           bool isOpenWithRemix)
{
    PhotoBrowserPopup* popup = Create(std::move(source), std::move(photo));
    // Showing the browser is what opens the section: the wish comes first.
    if (popup)
        popup->isOpenWithRemix = isOpenWithRemix;
    return ShownOnRoot(popup);
}

PhotoBrowserPopup* PhotoBrowserPopup::Show(std::shared_ptr<PhotoDataSource> source, int currentIndex)
{
    // An index outside 0 to Count() − 1 opens nothing. The photo is fetched before the source is
    // moved on.
    if (!source || currentIndex < 0 || currentIndex >= source->Count())
        return nullptr;
    std::shared_ptr<Photo> photo = source->At(currentIndex);
    return Show(std::move(source), std::move(photo));
}

PhotoBrowserPopup::PhotoBrowserPopup(std::shared_ptr<PhotoDataSource> source, std::shared_ptr<Photo> photo)
    : btnBack(new QPushButton(QStringLiteral("‹"))), OpenSimilarBtn(new QPushButton(AppResources::remixes_related())),
      CloseSimilarBtn(new QPushButton), RWKBtn(new QPushButton(AppResources::challenges_remix())),
      RelatedPhototsBtn(new QPushButton(AppResources::gen_family())), ownerButton(new QPushButton),
      FollowUserButton(new QPushButton(LocalizedText("social_follow", "Follow"))),
      FollowIngUserButton(new QPushButton(LocalizedText("social_following", "Following"))),
      LikeButton(new QPushButton), stickerButtons(new QWidget),
      btnSaveSticker(new QPushButton(LocalizedText("gen_save_sticker", "Save sticker"))), MoreActionButtons(new QPushButton(QStringLiteral("⋮"))),
      moreActionsFlyout(new MoreActionsOnPhotoPopup(this)), spLike(new QPushButton),
      spComment(new QPushButton), upperDetailGrid(new QWidget), bottomDetailGrid(new QWidget),
      SimilarGrid(new QWidget), loadingCtrl(new LoadingControl), canvas(new Platform::ToolCanvas),
      SimilarGridView(new PhotoGridView), RemixGridView(new PhotoGridView), SourceGridView(new PhotoGridView),
      strip(std::make_unique<PhotoStrip>(std::move(source))), userCollections(std::make_unique<UserCollections>()),
      titleText(new RichText),
      singleTap(new QTimer(this))
{
    // Build comes first because it makes stripItem and connects the strip's signals: SetCurrent on
    // the strip inserts layers, and these need both. The source was moved into the strip above, so
    // from here on it is read from there.
    Build();
    strip->SetCurrent(strip->Source()->IndexOf(photo));
    SetCurrent(strip->CurrentPhoto());
}

PhotoBrowserPopup::~PhotoBrowserPopup()
{
    // The viewport outlives this part of the popup while the base classes
    // take it down, and its last events must not reach a half-destroyed
    // browser.
    canvas->viewport()->removeEventFilter(ownWidgetsFilter);
    loadingCtrl->removeEventFilter(ownWidgetsFilter);
}

// Makes the widgets' looks, layout and connections, once, before any photo is set. Object names
// come before the style sheets and rows that use them. Nothing here depends on the photo;
// ShowDetails and PlacePanels fill in and place what is built.
void PhotoBrowserPopup::Build()
{
    setObjectName(QStringLiteral("PhotoBrowserPopup"));
    btnBack->setObjectName(QStringLiteral("btnBack"));
    OpenSimilarBtn->setObjectName(QStringLiteral("OpenSimilarBtn"));
    CloseSimilarBtn->setObjectName(QStringLiteral("CloseSimilarBtn"));
    upperDetailGrid->setObjectName(QStringLiteral("upperDetailGrid"));
    bottomDetailGrid->setObjectName(QStringLiteral("bottomDetailGrid"));
    SimilarGrid->setObjectName(QStringLiteral("SimilarGrid"));
    spLike->setObjectName(QStringLiteral("spLike"));
    spComment->setObjectName(QStringLiteral("spComment"));
    titleText->setObjectName(QStringLiteral("titleText"));
    // White over the browser's dark ground.
    titleText->set_LightTheme(true);

    QWidget* const root = Content();
    auto* fill = new QVBoxLayout(root);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(canvas);
    canvas->setStyleSheet(QStringLiteral("background: black; border: none;"));
    // The browser itself takes the arrow keys, whatever has the focus, so the
    // photo is no stop of the Tab key: it would be a stop that does nothing.
    canvas->setFocusPolicy(Qt::NoFocus);
    // Only the browser's own widgets: a filter on the whole program would
    // take presses meant for the window, the mouse's back button among them.
    ownWidgetsFilter = new OwnWidgetsFilter([this](QObject* watched, QEvent* event) {
        return OwnWidgetEvent(watched, event);
    }, this);
    canvas->viewport()->installEventFilter(ownWidgetsFilter);
    // Fingers come as touch points: one drags the strip, two pinch.
    Platform::InputEvents* const touch = Platform::InputEvents::Of(canvas->viewport());
    connect(touch, &Platform::InputEvents::PointerPressed, this, &PhotoBrowserPopup::Touch_Pressed);
    connect(touch, &Platform::InputEvents::PointerMoved, this, &PhotoBrowserPopup::Touch_Moved);
    connect(touch, &Platform::InputEvents::PointerReleased, this, &PhotoBrowserPopup::Touch_Released);
    connect(touch, &Platform::InputEvents::PointerCanceled, this, &PhotoBrowserPopup::Touch_Released);
    // Parent of all layers: moving this one item moves the whole strip, while each layer keeps its
    // own zoom.
    stripItem = new QGraphicsRectItem;
    stripItem->setPen(Qt::NoPen);
    canvas->Scene()->addItem(stripItem);

    // Only the panels are shaded; what they hold draws on the shade.
    const QString panelLook = QStringLiteral("QWidget#%1 { background: rgba(0,0,0,%2); }"
                                             " QLabel { color: white; background: transparent; }");
    for (QWidget* panel : {upperDetailGrid, bottomDetailGrid, SimilarGrid}) {
        panel->setParent(root);
        panel->setAttribute(Qt::WA_StyledBackground);
        // The sheet selects the panel by its object name, so the name has to be set before this;
        // the selector keeps the shade off the panel's children.
        panel->setStyleSheet(panelLook.arg(panel->objectName()).arg(panel == SimilarGrid ? 225 : 140));
    }
    auto* upper = new QHBoxLayout(upperDetailGrid);
    upper->addWidget(btnBack);
    ownerButton->setObjectName(QStringLiteral("ownerButton"));
    ButtonDressCheck::KeepWords(*ownerButton);
    ownerButton->setFlat(true);
    ownerButton->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; background: transparent;"
                                              " font-weight: bold; text-align: left; }"));
    upper->addWidget(ownerButton);
    FollowUserButton->setObjectName(QStringLiteral("FollowUserButton"));
    FollowIngUserButton->setObjectName(QStringLiteral("FollowIngUserButton"));
    // The two looks of following: a filled button to follow, an outlined
    // one while following.
    FollowUserButton->setStyleSheet(QStringLiteral(
        "QPushButton { background: #ff3591; color: white; border: none; border-radius: 12px; padding: 4px 14px; }"));
    FollowIngUserButton->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: #ff3591;"
                                                      " border: 1px solid #ff3591; border-radius: 12px;"
                                                      " padding: 4px 14px; }"));
    upper->addWidget(FollowUserButton);
    upper->addWidget(FollowIngUserButton);
    upper->addStretch(1);
    MoreActionButtons->setObjectName(QStringLiteral("MoreActionButtons"));
    // The icon says what the glyph said.
    ThemeIcon::Dress(*MoreActionButtons, QStringLiteral("overflow-menu"), {}, AppResources::gen_more());
    MoreActionButtons->setText(QString());
    ThemeIcon::Dress(*btnBack, QStringLiteral("go-previous"), {}, LocalizedText("gen_go_back", "Go Back"));
    btnBack->setText(QString());
    ThemeIcon::Dress(*FollowUserButton, QStringLiteral("list-add-user"));
    // The counts open the likes and the comments; their icons say which.
    ThemeIcon::Dress(*spLike, QStringLiteral("emblem-favorite"), {}, AppResources::gen_like());
    ThemeIcon::Dress(*spComment, QStringLiteral("edit-comment"), {}, LocalizedText("gen_comments", "Comments"));
    ThemeIcon::Dress(*RelatedPhototsBtn, QStringLiteral("view-grid"));
    // The related photos open upwards over the picture and close downwards.
    ThemeIcon::Dress(*OpenSimilarBtn, QStringLiteral("go-up"));
    ThemeIcon::DressSign(*CloseSimilarBtn, QStringLiteral("go-down"), AppResources::gen_close());
    ThemeIcon::Dress(*FollowIngUserButton, QStringLiteral("list-remove-user"));
    upper->addWidget(MoreActionButtons);
    auto* bottom = new QHBoxLayout(bottomDetailGrid);
    bottom->addWidget(titleText, 1);
    LikeButton->setObjectName(QStringLiteral("LikeButton"));
    LikeButton->setIconSize(QSize(24, 24));
    LikeButton->setFlat(true);
    LikeButton->setToolTip(AppResources::gen_like());
    bottom->addWidget(LikeButton);
    bottom->addWidget(spLike);
    bottom->addWidget(spComment);
    RWKBtn->setObjectName(QStringLiteral("RWKBtn"));
    bottom->addWidget(RWKBtn);
    RelatedPhototsBtn->setObjectName(QStringLiteral("RelatedPhototsBtn"));
    bottom->addWidget(RelatedPhototsBtn);
    bottom->addWidget(OpenSimilarBtn);
    auto* similar = new QVBoxLayout(SimilarGrid);
    similar->addWidget(CloseSimilarBtn, 0, Qt::AlignRight);
    SimilarGridView->setObjectName(QStringLiteral("SimilarGridView"));
    RemixGridView->setObjectName(QStringLiteral("RemixGridView"));
    SourceGridView->setObjectName(QStringLiteral("SourceGridView"));
    // The order of these three rows is fixed: RelatedRow appends each error control to
    // relatedErrors, and StartRelated matches lists, grids and errors by position. The grids have
    // their names by now, since the headings are named after them.
    similar->addWidget(RelatedRow(AppResources::similar_images(), SimilarGridView, new NetworkErrorControl));
    similar->addWidget(RelatedRow(AppResources::gen_remixes(), RemixGridView, new NetworkErrorControl));
    similar->addWidget(RelatedRow(AppResources::remix_sources(), SourceGridView, new NetworkErrorControl));
    similar->addStretch();
    loadingCtrl->setParent(root);
    loadingCtrl->SetIsVisible(false);
    // Over the photo above the bottom panel; the hint, when shown, takes the
    // room above the button.
    stickerButtons->setObjectName(QStringLiteral("stickerButtons"));
    stickerButtons->setParent(root);
    btnSaveSticker->setObjectName(QStringLiteral("btnSaveSticker"));
    ThemeIcon::Dress(*btnSaveSticker, QStringLiteral("stickers"));
    auto* const stickerColumn = new QVBoxLayout(stickerButtons);
    stickerColumn->setContentsMargins(0, 0, 0, 0);
    stickerColumn->addStretch(1);
    stickerColumn->addWidget(btnSaveSticker, 0, Qt::AlignLeft);
    stickerButtons->hide();
    connect(btnSaveSticker, &QPushButton::clicked, this, [this] { btnSaveSticker_Click(); });
    // Remembered between runs, so a hint that was put away once does not come back.
    isToolTipClosed = LocalStorageManager::GetValue<bool>(StickerViewSaveToolTipKey);

    connect(btnBack, &QPushButton::clicked, this, [this] { Close(); });
    connect(RWKBtn, &QPushButton::clicked, this, [this] { RWKBtn_Click(); });
    for (QPushButton* count : {spLike, spComment}) {
        count->setFlat(true);
        count->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; background: transparent; }"));
    }
    connect(spLike, &QPushButton::clicked, this, [this] { OpenPhotoDetails(static_cast<int>(PhotoDetailTab::LikeTab)); });
    connect(spComment, &QPushButton::clicked, this,
            [this] { OpenPhotoDetails(static_cast<int>(PhotoDetailTab::CommentTab)); });
    connect(RelatedPhototsBtn, &QPushButton::clicked, this, [this] {
        // The photo is read at the click, not when the button was built, so the page opens for the
        // one shown then.
        const std::shared_ptr<Photo> photo = CurrentPhoto();
        if (!photo || !Platform::PageRegistry::IsRegistered(ImageGraphPage::PageType))
            return;
        auto* const frame = new PopupFrame;
        frame->ShowOnRoot();
        // A navigation that fails would otherwise leave an empty frame over the browser.
        if (!frame->Navigate(ImageGraphPage::PageType, ImageGraphPage::Parameters(photo)))
            frame->Close();
    });
    // While a remix is being fetched, a press on the loading sign cancels it; the filter is how
    // that press reaches OwnWidgetEvent.
    loadingCtrl->installEventFilter(ownWidgetsFilter);
    connect(OpenSimilarBtn, &QPushButton::clicked, this, [this] { SetRemixVisibility(true); });
    connect(CloseSimilarBtn, &QPushButton::clicked, this, [this] { SetRemixVisibility(false); });

    connect(strip.get(), &PhotoStrip::LayersCleared, this, [this] {
        // Deleting a layer's outer item deletes its picture item with it, as the child of the
        // outer one.
        for (const LayerItem& layer : std::as_const(layerItems))
            delete layer.outer;
        layerItems.clear();
    });
    connect(strip.get(), &PhotoStrip::LayerInserted, this, &PhotoBrowserPopup::OnLayerInserted);
    connect(strip.get(), &PhotoStrip::LayerRemoved, this, [this](int position) {
        // layerItems holds the layers in the strip's order, so the position the strip reports is
        // the index here. The token goes with the taken entry, and a picture still loading for it
        // is then dropped.
        delete layerItems.takeAt(position).outer;
        PlaceLayers();
    });
    connect(strip.get(), &PhotoStrip::LoadingPageChanged, loadingCtrl, &LoadingControl::SetIsVisible);

    // A tap waits for the double tap that may follow it.
    singleTap->setSingleShot(true);
    singleTap->setInterval(QApplication::doubleClickInterval());
    connect(singleTap, &QTimer::timeout, this, &PhotoBrowserPopup::ToggleDetails);
    BuildMoreActions();
}

std::shared_ptr<Photo> PhotoBrowserPopup::CurrentPhoto() const { return strip->CurrentPhoto(); }

int PhotoBrowserPopup::CurrentIndex() const { return strip->CurrentIndex(); }

double PhotoBrowserPopup::StripTranslateX() const { return stripItem->x(); }

// Positions outside the strip answer false, and so does a layer whose picture has not arrived or
// could not be loaded.
bool PhotoBrowserPopup::LayerShowsPicture(int position) const
{
    return position >= 0 && position < layerItems.size() && !layerItems.at(position).picture->pixmap().isNull();
}

QSizeF PhotoBrowserPopup::LayerSize() const { return canvas->viewport()->size(); }

// Asked anew at each step of a drag, since paging or a refresh can change the answer.
bool PhotoBrowserPopup::CanOpenRelated() const
{
    const std::shared_ptr<Photo> photo = CurrentPhoto();
    return photo && photo->CanSeeSimilarAndRemix() == Platform::Visibility::Visible;
}

// Puts heading, error and grid straight into one row widget. StartRelated reaches the row as the
// grid's parent, so no further widget may come between them.
QWidget* PhotoBrowserPopup::RelatedRow(const QString& title, PhotoGridView* grid, NetworkErrorControl* error)
{
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* const heading = new QLabel(title);
    heading->setObjectName(grid->objectName() + QStringLiteral("Title"));
    if (grid == RemixGridView)
        remixHeading = heading;
    // A reader meets the list by the heading it stands under.
    grid->setAccessibleName(title);
    layout->addWidget(heading);
    layout->addWidget(error);
    layout->addWidget(grid);
    relatedErrors.append(error);
    // Each related photo opens a browser of its own over the list it is in.
    connect(grid, &PhotoGridView::PhotoClicked, this, [grid](const std::shared_ptr<Photo>& photo) {
        // The grid's model is looked up at the click, because StartRelated replaces it with each
        // photo.
        if (auto* list = dynamic_cast<RelatedPhotoLists::Model*>(grid->model()))
            Show(std::make_shared<PhotoModelSource>(list), photo);
    });
    return row;
}

// Run whenever another photo becomes current, after the strip has moved to it. The record is shown
// at once as it is known and again when the refresh has brought newer data. The zoom is reset in
// the gestures only; placing the layers applies it to the items.
void PhotoBrowserPopup::SetCurrent(std::shared_ptr<Photo> photo)
{
    gestures.ResetZoom();
    // Runs without a photo too: it then takes the lists away and hides their rows.
    StartRelated();
    if (!photo)
        return;
    ShowDetails(*photo);
    RefreshPhoto(std::move(photo));
}

// Replaces the three related lists by those of the current photo. The running requests of the old
// lists are cancelled first, then the grids and error controls change to the new models, and only
// then are the old lists released.
void PhotoBrowserPopup::StartRelated()
{
    if (related)
        related->Cancel();
    const std::shared_ptr<Photo> photo = CurrentPhoto();
    std::unique_ptr<RelatedPhotoLists> lists = photo ? std::make_unique<RelatedPhotoLists>(*photo) : nullptr;
    RelatedPhotoLists::Model* const models[] = {lists ? lists->SimilarPhotos() : nullptr,
                                                lists ? lists->RemixedPhotos() : nullptr,
                                                lists ? lists->SourcePhotos() : nullptr};
    PhotoGridView* const grids[] = {SimilarGridView, RemixGridView, SourceGridView};
    for (int i = 0; i < 3; ++i) {
        RelatedPhotoLists::Model* const model = models[i];
        grids[i]->setModel(model);
        relatedErrors.at(i)->set_Model(model);
        QWidget* const row = grids[i]->parentWidget();
        // The row shows while its list is still loading, so that an error has a place to appear;
        // without a model it is hidden.
        row->setVisible(model != nullptr);
        // A list that came back empty has nothing to show; a failed one keeps
        // its row for the error and its Retry.
        if (model)
            connect(model, &Network::DataModel::NetworkDataModelBase::ItemsLoaded, row,
                    [row, model] { row->setVisible(model->rowCount() > 0); });
    }
    // Connected on the model itself, so the connections end when the list is replaced and an old
    // one cannot change the heading.
    if (RelatedPhotoLists::Model* const remixes = models[1]) {
        for (const auto change : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(remixes, change, this, &PhotoBrowserPopup::ShowRemixCount);
        connect(remixes, &QAbstractItemModel::modelReset, this, &PhotoBrowserPopup::ShowRemixCount);
    }
    // The old lists go only after the grids let go of them.
    related = std::move(lists);
    // Sets the heading back to the bare word until the new photo's remixes come in.
    ShowRemixCount();
}

void PhotoBrowserPopup::ShowRemixCount()
{
    // The remixes loaded so far; more pages raise the count as they come.
    if (!remixHeading)
        return;
    // With 12 remixes loaded the heading reads "12" and the word; with none, or without a model,
    // the word alone.
    const QAbstractItemModel* const remixes = RemixGridView->model();
    const int count = remixes ? remixes->rowCount() : 0;
    remixHeading->setText(count > 0 ? QString::number(count) + u' ' + AppResources::gen_remixes()
                                    : AppResources::gen_remixes());
}

// Fills all panels from the record and can be repeated at will: actions and refreshes call it
// again after a change. The photo must be the current one, which callers check after a wait, since
// the title's Tag is taken from CurrentPhoto().
void PhotoBrowserPopup::ShowDetails(const Photo& photo)
{
    titleText->Tag = CurrentPhoto();
    titleText->set_Text(photo.title());
    const std::shared_ptr<SimpleUser>& owner = photo.user();
    // A photo without an owner shows neither a name nor one of the two follow buttons.
    ownerButton->setText(owner ? owner->usernameShowXAml() : QString());
    ownerButton->setVisible(owner != nullptr);
    const bool follows = owner && owner->IsFollowingVisibility() == Platform::Visibility::Visible;
    FollowIngUserButton->setVisible(follows);
    FollowUserButton->setVisible(owner && owner->InvIsFollowingVisibility() == Platform::Visibility::Visible);
    const bool liked = photo.IsLiked().value_or(false);
    LikeButton->setIcon(PhotoActionIcons::Like(liked));
    LikeButton->setAccessibleName(liked ? LocalizedText("gen_unlike", "Unlike") : LocalizedText("gen_like", "Like"));
    spLike->setText(CountText(photo.likes_count()));
    spComment->setText(CountText(photo.comments_count()));
    OpenSimilarBtn->setVisible(photo.CanSeeSimilarAndRemix() == Platform::Visibility::Visible);
    const bool sticker = photo.type == QLatin1String("sticker");
    // Remix is offered where the author allowed reworking, on a sticker (which
    // is applied) and on one's own photos.
    RWKBtn->setVisible(sticker || photo.IsReworkable() == Platform::Visibility::Visible
                       || photo.IsSelfPhotoToEditVisibility() == Platform::Visibility::Visible);
    RWKBtn->setText(sticker ? LocalizedText("browser_apply_sticker", "Apply Sticker") : LocalizedText("challenges_remix", "Remix"));
    ThemeIcon::Dress(*RWKBtn, sticker ? QStringLiteral("stickers") : QStringLiteral("edit-image"));
    ShowStickerButtons(photo);
}

// Shows the save button for stickers alone, with the word for the saved state. The hint is added
// when it has not been put away before and no bubble stands there yet, since this runs again after
// each refresh and action.
void PhotoBrowserPopup::ShowStickerButtons(const Photo& photo)
{
    const bool sticker = photo.type == QLatin1String("sticker");
    stickerButtons->setVisible(sticker);
    btnSaveSticker->setText(photo.is_saved().value_or(false) ? LocalizedText("profile_saved", "Saved")
                                                            : LocalizedText("gen_save_sticker", "Save sticker"));
    const bool hinted = !stickerButtons->findChildren<ToolTip*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
    if (sticker && !isToolTipClosed && !hinted) {
        // The hint's callback may come after the browser is gone, hence the guarded pointer.
        const QPointer<PhotoBrowserPopup> self = this;
        ToolTip::AddToolTip(stickerButtons, 22, -40, AppResources::gen_save_sticker(), 0,
                            [self] {
                                if (self)
                                    self->SetToolTipKeyClosed();
                            },
                            ArrowPossition::DownLeft);
    }
    // The height of the sticker column depends on the hint, so it is placed again after one may
    // have been added.
    PlacePanels();
}

// Stores that the hint was put away and keeps the same answer in isToolTipClosed, which
// ShowStickerButtons reads each time.
void PhotoBrowserPopup::SetToolTipKeyClosed()
{
    LocalStorageManager::SetValue(StickerViewSaveToolTipKey, true);
    isToolTipClosed = true;
    PlacePanels();
}

QCoro::Task<void> PhotoBrowserPopup::btnSaveSticker_Click()
{
    // Who saves a sticker needs the hint no longer, so it goes for good before the request is
    // sent.
    if (!isToolTipClosed) {
        SetToolTipKeyClosed();
        ToolTip::RemoveToolTip(stickerButtons);
        PlacePanels();
    }
    // The state is read when the action runs: a saved sticker is taken back, one that is not saved
    // or unknown is saved.
    auto saving = RunWithButtonOff(btnSaveSticker, [](Photo& photo) {
        return photo.is_saved().value_or(false) ? photo.UnSaveSticker() : photo.SaveSticker();
    });
    co_await saving;
}

// Opens the details on the given tab, a PhotoDetailTab passed as a number.
void PhotoBrowserPopup::OpenPhotoDetails(int tab)
{
    const std::shared_ptr<Photo> photo = CurrentPhoto();
    PhotoDetailsPopup* const details = PhotoDetailsPopup::Show(photo, static_cast<PhotoDetailTab>(tab));
    if (!details)
        return;
    // Likes and comments made there show in the counts here.
    connect(details, &PopupControlAppModel::OnClose, this, [this, photo](OnCloseEventArgs&) {
        if (photo == CurrentPhoto())
            ShowDetails(*photo);
    });
}

// Hands the current photo to the editor, with the loading sign shown while it downloads. One run
// at a time: a click during a run is ignored. A press on the loading sign cancels through
// editorDownload, which exists just for the length of the run.
QCoro::Task<void> PhotoBrowserPopup::RWKBtn_Click()
{
    const std::shared_ptr<Photo> photo = CurrentPhoto();
    if (!photo || toEditor.IsRunning())
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    editorDownload.emplace();
    loadingCtrl->SetIsVisible(true);
    std::exception_ptr failure;
    try {
        co_await toEditor.Open(photo, editorDownload->Token());
    } catch (const OperationCanceledException&) {
        // the user stopped the download: nothing to say
    } catch (...) {
        // Kept for after the check below, so a browser closed meanwhile shows no message.
        failure = std::current_exception();
    }
    // Opening the editor can take the browser away; from here on members may be used only if the
    // token still lives.
    if (alive.expired())
        co_return;
    editorDownload.reset();
    // The strip may be loading a page of its own, in which case the sign has to stay.
    loadingCtrl->SetIsVisible(strip->IsLoadingPage());
    if (failure)
        ShowMessage::ShowErrorMessage(FailureText::Of(failure));
}

// Runs on its own, since callers do not wait for it. The shared pointer keeps the photo alive
// until the answer is there, even if the user has paged on.
QCoro::Task<void> PhotoBrowserPopup::RefreshPhoto(std::shared_ptr<Photo> photo)
{
    const std::weak_ptr<const int> alive = lifetime;
    // Noted before the request, so RootGridItemActived can tell that somebody else has signed in
    // since and read the photo again.
    readForUser = SignedInUserId();
    // A failed refresh leaves the shown record as it is.
    const bool updated = co_await PhotoExt::UpdatePhoto(photo);
    // The refresh updated its own photo; the screen follows only while that
    // photo is still the one shown.
    if (alive.expired() || !updated || CurrentPhoto() != photo)
        co_return;
    ShowDetails(*photo);
}

// Makes the graphics items of a layer the strip has just added and starts loading its picture. The
// item goes into layerItems at the strip's position before the layers are placed, since later
// layers move one place on.
void PhotoBrowserPopup::OnLayerInserted(int position, const std::shared_ptr<Photo>& photo)
{
    const QSizeF size = LayerSize();
    LayerItem layer;
    layer.photo = photo;
    layer.outer = new QGraphicsRectItem(QRectF(QPointF(), size), stripItem);
    layer.outer->setPen(Qt::NoPen);
    layer.picture = new QGraphicsPixmapItem(layer.outer);
    layer.picture->setTransformationMode(Qt::SmoothTransformation);
    const bool sticker = photo->type == QLatin1String("sticker");
    // There is no picture yet; this only sets where its box begins.
    FitPicture(layer.outer, layer.picture, sticker);
    layerItems.insert(position, layer);
    PlaceLayers();
    // Not waited for: the strip goes on while the picture loads, and the token tells it when the
    // layer is gone.
    ShowPicture(layer.alive, layer.outer, layer.picture, sticker, photo->urlR640x640());
}

// Puts the layers side by side, one view width apart, then places strip and zoom. At a width of
// 800 they stand at 0, 800 and 1600, and with layer 1 current the strip is at −800. Needed after
// any change of the layers, the current position or the size.
void PhotoBrowserPopup::PlaceLayers()
{
    const double width = LayerSize().width();
    for (int i = 0; i < layerItems.size(); ++i)
        layerItems.at(i).outer->setPos(i * width, 0);
    PlaceStrip();
    ApplyZoom();
}

void PhotoBrowserPopup::PlaceStrip()
{
    // A running animation owns the strip's position; whatever changed meanwhile is caught up when
    // its end calls this again.
    if (stripAnimation)
        return;
    const double width = LayerSize().width();
    // The finger's swipe is added to the resting place: at a width of 800, layer 1 dragged 50 to
    // the left puts the strip at −850.
    stripItem->setPos(-width * strip->CurrentLayerPosition() + gestures.StripX(), gestures.StripY());
}

// Zooms the current layer and sets the others back to no transform, which also clears a layer that
// was zoomed and is no longer current.
void PhotoBrowserPopup::ApplyZoom()
{
    const int current = strip->CurrentLayerPosition();
    for (int i = 0; i < layerItems.size(); ++i) {
        QTransform zoom;
        if (i == current)
            zoom = QTransform::fromTranslate(gestures.Offset().x(), gestures.Offset().y())
                       .scale(gestures.Scale(), gestures.Scale());
        layerItems.at(i).outer->setTransform(zoom);
    }
}

// Slides the strip from wherever it is now to x, and back to y = 0, then runs done. Starting at
// the present position lets a released drag go on without a jump.
void PhotoBrowserPopup::AnimateStripTo(double x, std::function<void()> done)
{
    if (stripAnimation)
        stripAnimation->stop();
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(PageAnimationMs);
    animation->setStartValue(stripItem->pos());
    animation->setEndValue(QPointF(x, 0));
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { stripItem->setPos(value.toPointF()); });
    connect(animation, &QVariantAnimation::finished, this, [this, done = std::move(done)] {
        // Cleared before done runs: PlaceStrip does nothing while an animation is noted, and done
        // is what puts the strip in its final place.
        stripAnimation = nullptr;
        if (done)
            done();
    });
    stripAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Drops the gesture and slides the strip back to the current layer. The sums are cleared first, so
// that PlaceStrip at the end finds no swipe to add; it also corrects the place if the size changed
// during the slide.
void PhotoBrowserPopup::ResetCurrent()
{
    gestures.Started();
    AnimateStripTo(-LayerSize().width() * strip->CurrentLayerPosition(), [this] { PlaceStrip(); });
}

// Slides one layer on and changes the current photo when the slide has ended, not before. While a
// slide runs further calls are ignored, so quick key presses or wheel notches do not pile up.
void PhotoBrowserPopup::GoNext()
{
    if (!strip->CanGoNext()) {
        if (!isAnimationRunning)
            ResetCurrent(); // past the end the strip springs back
        return;
    }
    if (isAnimationRunning)
        return;
    isAnimationRunning = true;
    // With a width of 800 and layer 1 current, the strip runs from −800 to −1600.
    const double target = -LayerSize().width() * (strip->CurrentLayerPosition() + 1);
    AnimateStripTo(target, [this] {
        isAnimationRunning = false;
        // The swipe that led here is still summed up and would shift the strip again in
        // PlaceLayers. The strip then moves on, SetCurrent takes up its new photo and resets the
        // zoom, and the layers are placed last from all of that.
        gestures.Started();
        strip->Next();
        SetCurrent(CurrentPhoto());
        PlaceLayers();
    });
}

// The mirror of GoNext: one layer back, the strip springing back before the first photo, and the
// same order of steps once the slide has ended.
void PhotoBrowserPopup::GoPrevious()
{
    if (!strip->CanGoPrevious()) {
        if (!isAnimationRunning)
            ResetCurrent();
        return;
    }
    if (isAnimationRunning)
        return;
    isAnimationRunning = true;
    const double target = -LayerSize().width() * (strip->CurrentLayerPosition() - 1);
    AnimateStripTo(target, [this] {
        isAnimationRunning = false;
        gestures.Started();
        strip->Previous();
        SetCurrent(CurrentPhoto());
        PlaceLayers();
    });
}

// With the related section open, closing takes away that section alone; a second call closes the
// browser. Code that has to close it in any case calls the base class.
void PhotoBrowserPopup::Close(OnCloseEventArgs args)
{
    if (isSimilarOpen) {
        SetRemixVisibility(false);
        return;
    }
    if (related)
        related->Cancel();
    PopupControl::Close(args);
}

// Opens or closes the related section, and also puts a half pulled one back. similarOffset is the
// share by which it is pushed down: 0 is open, 1 is out of sight.
void PhotoBrowserPopup::SetRemixVisibility(bool isVisible)
{
    isSimilarOpen = isVisible;
    similarOffset = isVisible ? 0 : 1;
    // A section opened by a drag left the strip pulled up, so closing it lets the strip slide
    // back.
    if (!isVisible && gestures.OpenedByDrag())
        ResetCurrent();
    OpenSimilarBtn->setVisible(!isVisible && CanOpenRelated());
    PlacePanels();
}

// Answers true for the keys the browser keeps and false for those it leaves to the window or to
// the focused control. Arrows page only without modifiers and while the related section is closed.
bool PhotoBrowserPopup::CoreWindow_KeyDown(QKeyEvent* key)
{
    // Alt with an arrow is the window's back and forward, which the browser
    // leaves to the window: back closes it as its own back button does.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
    if ((arrow && modifiers == Qt::AltModifier) || key->key() == Qt::Key_Back || key->key() == Qt::Key_Forward)
        return false;
    // Tab and Shift+Tab go from control to control (Like, Comments, Follow,
    // Remix...), and Space presses the one that has the focus.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Space)
        return false;
    switch (key->key()) {
    case Qt::Key_Escape:
        Close();
        break;
    case Qt::Key_Left:
        if (!isSimilarOpen && modifiers == Qt::NoModifier)
            GoPrevious();
        break;
    case Qt::Key_Right:
        if (!isSimilarOpen && modifiers == Qt::NoModifier)
            GoNext();
        break;
    default:
        break;
    }
    // Every other key stays with the browser: none of them closes it.
    return true;
}

void PhotoBrowserPopup::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // The gestures reckon in the viewport's coordinates; a position in the popup would zoom about
    // the wrong point.
    const QPointF pointer = canvas->viewport()->mapFrom(this, event->position().toPoint());
    switch (gestures.Wheel(isSimilarOpen, event->modifiers(), event->angleDelta(), pointer)) {
    case BrowserGestures::WheelAction::GoNext:
        GoNext();
        break;
    case BrowserGestures::WheelAction::GoPrevious:
        GoPrevious();
        break;
    case BrowserGestures::WheelAction::Zoom:
        ApplyZoom();
        break;
    case BrowserGestures::WheelAction::None:
        break;
    }
}

// Sorts the events of the loading sign and the photo's viewport. True means the event is used up;
// false lets it go on, as a resize has to.
bool PhotoBrowserPopup::OwnWidgetEvent(QObject* watched, QEvent* event)
{
    // Without a download to cancel the press is not taken.
    if (watched == loadingCtrl && event->type() == QEvent::MouseButtonPress && editorDownload) {
        editorDownload->Cancel();
        return true;
    }
    if (watched != canvas->viewport())
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        StripResized();
        return false;
    case QEvent::MouseButtonPress: {
        // The left button drags and taps; the others (the mouse's back
        // button) go on to the window.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        DragStarted(mouse->position());
        return true;
    }
    case QEvent::MouseMove:
        DragMoved(static_cast<QMouseEvent*>(event)->position());
        return true;
    case QEvent::MouseButtonRelease:
        // The release after a double click comes here as well, but finds no drag started and does
        // nothing.
        DragEnded(static_cast<QMouseEvent*>(event)->position(), true, false);
        return true;
    case QEvent::MouseButtonDblClick: {
        // The first click has started the timer for a single tap; stopped here, it does not toggle
        // the panels as well.
        singleTap->stop();
        DoubleTapped(static_cast<QMouseEvent*>(event)->position());
        return true;
    }
    default:
        return false;
    }
}

// Begins a drag for the mouse or the first finger. During a page slide none is started, and the
// moves and the release that follow are ignored because dragging stays false.
void PhotoBrowserPopup::DragStarted(QPointF at)
{
    if (isAnimationRunning)
        return;
    gestures.Started();
    lastDrag = pressAt = at;
    dragging = true;
}

void PhotoBrowserPopup::DragMoved(QPointF at)
{
    if (!dragging)
        return;
    // The gestures want the step since the last event, not the way from the press.
    const QPointF step = at - lastDrag;
    lastDrag = at;
    const bool whole = gestures.Delta(step, 1.0, at, CanOpenRelated());
    PlaceStrip();
    ApplyZoom();
    if (gestures.RelatedPull() != 0) {
        // At a height of 800 a pull of 200 upwards gives 1 − 200 / 800 = 0.75, so the section
        // follows the finger; it stops at 0, fully open.
        similarOffset = std::max(0.0, 1.0 + gestures.RelatedPull() / height());
        PlacePanels();
    }
    // The swipe has crossed the whole width and is completed without waiting for the release,
    // which then finds no drag.
    if (whole)
        DragEnded(at, false, false);
}

// Ends a drag or a pinch and carries out what the gestures make of it. released is false where no
// tap may be read from it, as after a pinch.
void PhotoBrowserPopup::DragEnded(QPointF at, bool released, bool byFinger)
{
    if (!dragging)
        return;
    // Cleared first, so one gesture is completed once, however many release events follow.
    dragging = false;
    // A tap may wander by less than 4 in both directions together: from (100, 100) to (101, 102)
    // is 1 + 2 = 3. A swipe or a pull, however short, is no tap.
    if (released && (at - pressAt).manhattanLength() < 4 && gestures.StripX() == 0 && gestures.RelatedPull() == 0)
        Tapped(at, byFinger);
    switch (gestures.Completed(CanOpenRelated())) {
    case BrowserGestures::Outcome::GoNext:
        GoNext();
        break;
    case BrowserGestures::Outcome::GoPrevious:
        GoPrevious();
        break;
    case BrowserGestures::Outcome::OpenRelated:
        SetRemixVisibility(true);
        break;
    case BrowserGestures::Outcome::ZoomEnded:
        // The gestures have already gone back to scale 1; this shows it before the strip slides
        // home.
        ApplyZoom();
        ResetCurrent();
        break;
    case BrowserGestures::Outcome::SpringBack:
        // A pull that was too short has moved the section part of the way up, so it is sent down
        // again.
        if (!isSimilarOpen)
            SetRemixVisibility(false);
        ResetCurrent();
        break;
    case BrowserGestures::Outcome::None:
        break;
    }
}

// Starts the wait that tells a single tap from a double one; the panels are toggled only when the
// timer runs out.
void PhotoBrowserPopup::Tapped(QPointF at, bool byFinger)
{
    // A mouse's second click arrives as a double click; a finger's second
    // tap near the first within the system's interval is one too.
    if (byFinger && touchTapPending && (at - lastTap).manhattanLength() < 24) {
        singleTap->stop();
        touchTapPending = false;
        // Forgets the pair, so that a quick third tap counts as a first one.
        lastTouchTap.invalidate();
        DoubleTapped(at);
        return;
    }
    if (byFinger) {
        // Place and time of this tap are what the next press and tap are measured against.
        lastTap = at;
        lastTouchTap.start();
    }
    // A zoomed photo keeps its panels as they are.
    if (!gestures.IsZoomed())
        singleTap->start();
}

// The gestures switch between zoomed and not; the new scale and offset are then put on the current
// layer.
void PhotoBrowserPopup::DoubleTapped(QPointF at)
{
    gestures.DoubleTap(at);
    ApplyZoom();
}

// Takes touch alone and leaves other pointers to the mouse events, which keeps one press from
// being handled twice. The first finger starts a drag, a second one turns it into a pinch.
void PhotoBrowserPopup::Touch_Pressed(Platform::PointerRoutedEventArgs& e)
{
    if (e.Pointer.DeviceType != Platform::PointerDeviceType::Touch)
        return;
    e.Handled = true;
    const Platform::PointerPoint point = e.GetCurrentPoint(canvas->viewport());
    pinch.Press(point);
    if (pinch.pointerList.size() == 1) {
        DragStarted(point.Position);
        // Judged at the press: the second tap must begin within the double-click interval after
        // the first, however long it is then held.
        touchTapPending = lastTouchTap.isValid() && lastTouchTap.elapsed() <= QApplication::doubleClickInterval();
    } else if (pinch.IsPinching()) {
        // Two fingers pinch: what the first one dragged so far is dropped.
        const bool pulled = gestures.RelatedPull() != 0;
        // DragEnded works only while dragging is set, and the first finger's drag may have ended
        // already with a swipe across the whole width. Started also forgets that a drag was under
        // way, without which Pinched would ignore the fingers.
        dragging = true;
        gestures.Started();
        PlaceStrip();
        if (pulled && !isSimilarOpen)
            SetRemixVisibility(false);
    }
}

// Feeds one finger into the drag and two into the zoom, by way of a transform filled from the
// gestures and read back after the step.
void PhotoBrowserPopup::Touch_Moved(Platform::PointerRoutedEventArgs& e)
{
    if (e.Pointer.DeviceType != Platform::PointerDeviceType::Touch)
        return;
    e.Handled = true;
    // The editor's two-finger rule, on the current photo's zoom: the photo
    // point under the fingers' midpoint stays under it.
    Platform::CompositeTransform zoom;
    zoom.ScaleX = zoom.ScaleY = gestures.Scale();
    zoom.TranslateX = gestures.Offset().x();
    zoom.TranslateY = gestures.Offset().y();
    const Editor::ZoomBounds bounds{BrowserGestures::MaxScale, BrowserGestures::MinScale, true};
    if (!pinch.IsPinching()) {
        const Platform::PointerPoint point = e.GetCurrentPoint(canvas->viewport());
        // A lone finger's step is still recorded: a second finger pinches
        // from where the first one is now.
        pinch.ZoomTranslate(point, zoom, {}, bounds);
        if (pinch.pointerList.size() == 1)
            DragMoved(point.Position);
        return;
    }
    if (pinch.PointerMoved(e, canvas->viewport(), zoom, {}, bounds)) {
        // The gestures stay the owner of the zoom: they hold the scale within its bounds and
        // remember that this was a pinch, which Completed needs to know.
        gestures.Pinched(zoom.ScaleX, QPointF(zoom.TranslateX, zoom.TranslateY));
        ApplyZoom();
    }
}

// Ends the whole gesture with the first finger lifted; the release of another finger then finds no
// drag.
void PhotoBrowserPopup::Touch_Released(Platform::PointerRoutedEventArgs& e)
{
    if (e.Pointer.DeviceType != Platform::PointerDeviceType::Touch)
        return;
    e.Handled = true;
    // Read before Forget, since DragEnded must be told that the end of a pinch is not a tap.
    const bool wasPinching = pinch.IsPinching();
    // Lifting any finger ends the gesture; the other one starts nothing.
    pinch.Forget();
    DragEnded(e.GetCurrentPoint(canvas->viewport()).Position, !wasPinching, true);
}

// Slides the panels out of the view or back in. panelsOut runs from 0, in place, to 1, gone, and a
// tap during a slide of the strip or the panels is ignored.
void PhotoBrowserPopup::ToggleDetails()
{
    if (isAnimationRunning || panelAnimation)
        return;
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(PageAnimationMs);
    animation->setStartValue(panelsOut);
    animation->setEndValue(isPhotoBrowserInfoOpen ? 1.0 : 0.0);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        panelsOut = value.toDouble();
        PlacePanels();
    });
    connect(animation, &QVariantAnimation::finished, this,
            [this] { isPhotoBrowserInfoOpen = panelsOut == 0; });
    panelAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Computes the place of each overlay from the popup's size, panelsOut and similarOffset, so it can
// be called after any change of these. No layout manages the overlays; without this call they stay
// where they were.
void PhotoBrowserPopup::PlacePanels()
{
    const QSize size = Content()->size();
    // Fully out, the panels move by 150, more than their heights of 56 and 72, so both leave the
    // view.
    const int slide = static_cast<int>(150 * panelsOut);
    upperDetailGrid->setGeometry(0, -slide, size.width(), PanelHeight);
    bottomDetailGrid->setGeometry(0, size.height() - BottomPanelHeight + slide, size.width(), BottomPanelHeight);
    const int similarTop = size.height() * 2 / 5;
    // At a height of 1000 the section opens at 400 and is 600 high; with similarOffset 1 its top
    // is at 400 + 700 = 1100, below the lower edge.
    SimilarGrid->setGeometry(0, similarTop + static_cast<int>(similarOffset * (size.height() - similarTop + 100)),
                             size.width(), size.height() - similarTop);
    loadingCtrl->setGeometry((size.width() - 64) / 2, (size.height() - 64) / 2, 64, 64);
    // The hint is a bubble 60 high above the button.
    const bool hinted = !stickerButtons->findChildren<ToolTip*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
    const int stickerHeight = btnSaveSticker->sizeHint().height() + (hinted ? 64 : 0);
    stickerButtons->setGeometry(12, size.height() - BottomPanelHeight + slide - stickerHeight - 8, 260, stickerHeight);
    // The order of these calls is the stacking: the related section covers the panels, and the
    // loading sign lies above everything so that it can be pressed.
    upperDetailGrid->raise();
    bottomDetailGrid->raise();
    stickerButtons->raise();
    SimilarGrid->raise();
    loadingCtrl->raise();
}

void PhotoBrowserPopup::resizeEvent(QResizeEvent* event)
{
    PopupControl::resizeEvent(event);
    PlacePanels();
}

// Called when the viewport changes size, which is what the layers and the gestures measure by. The
// zoom goes because its offset was reckoned for the old size.
void PhotoBrowserPopup::StripResized()
{
    // The layers follow the new size, unzoomed.
    const QSizeF layer = LayerSize();
    gestures.SetViewSize(layer);
    gestures.ResetZoom();
    for (const LayerItem& item : std::as_const(layerItems)) {
        item.outer->setRect(QRectF(QPointF(), layer));
        // Each picture is fitted again from its full image; one still loading is fitted when it
        // arrives, to the size the layer has then.
        FitPicture(item.outer, item.picture, item.photo->type == QLatin1String("sticker"));
    }
    PlaceLayers();
    PlacePanels();
}

// The browser is active again, perhaps after a sign-in. If the user differs from the one the photo
// was last read for, what is shown of likes and following may belong to somebody else, so the
// record is read again.
void PhotoBrowserPopup::RootGridItemActived(QWidget* element)
{
    PopupControl::RootGridItemActived(element);
    const std::shared_ptr<Photo> photo = CurrentPhoto();
    // An action running on the photo shows its own outcome when it ends.
    if (!photo || photo->ActionInProgress() || readForUser == SignedInUserId())
        return;
    ShowDetails(*photo);
    RefreshPhoto(photo);
}

void PhotoBrowserPopup::showEvent(QShowEvent* event)
{
    PopupControl::showEvent(event);
    // The section starts out of sight, or open if it was open when the browser was hidden.
    similarOffset = isSimilarOpen ? 0 : 1;
    PlacePanels();
    if (isOpenWithRemix) {
        // The wish holds for the first showing only; a browser shown again keeps the state it had.
        isOpenWithRemix = false;
        SetRemixVisibility(true);
    }
}

namespace {

// Counts on by step without going below 0: 0 and −1 stay 0. A count that is not known stays
// unknown rather than becoming 1.
std::optional<int> Stepped(const std::optional<int>& count, int step)
{
    if (!count)
        return count;
    return std::max(0, *count + step);
}

// Asks, then sends a removal (of a photo, or of a photo from a collection);
// true once the service took it. Each failure says why.
// Whether the service holds the photo no more: true when it says it has no
// such photo, false when it answers with it, nothing when it cannot be asked.
QCoro::Task<std::optional<bool>> PhotoGone(QString id)
{
    auto asking = SendServiceRequest(&QuorbelRequestUrlConstructor::GetPhotInfoUrl, BaseRequestController::Type::Get, id);
    const ServiceAnswer answer = co_await asking;
    if (!answer)
        co_return std::nullopt;
    const ResponceHandler<Responce> handler(*answer);
    const QString reason = handler.Result() ? handler.Result()->reason() : QString();
    // Looked at before the error state, because this reason settles the question even in an answer
    // that reports an error.
    if (reason == QLatin1String("photo_not_found"))
        co_return true;
    if (!handler.Error() && handler.Result())
        co_return false;
    co_return std::nullopt;
}

// Asks, removes; true when the service removed it. gone, where given, asks
// the service whether a removal whose answer never came was made: made, it
// counts as removed; not made, the words say so and the item stays to be
// removed again; unknown, they say the service could not be asked.
QCoro::Task<bool> ConfirmAndRemove(QString (*url)(IUrlRequest&), QString id, std::optional<RequestParameters> form,
                                   UnsettledChange::Check gone = nullptr)
{
    auto asking = ConfirmActionPopup::Show(LocalizedText("sure_want_to_delete", "Are you sure you want to delete?"),
                                           LocalizedText("gen_ok", "OK"), LocalizedText("gen_cancel", "Cancel"));
    // A refusal ends it without a request and without a message.
    if (!co_await asking)
        co_return false;
    auto removing = SendServiceRequest(url, BaseRequestController::Type::Post, std::move(id), std::move(form));
    const ServiceAnswer answer = co_await removing;
    if (!answer) {
        // Only a lost answer leaves it open whether the removal was made; other failures are told
        // directly, and so is a lost one when no check was given.
        if (gone && FailureText::AnswerLost(answer.Failure)) {
            UnsettledChange removal;
            // The check is handed over first and then run by Settle, whose outcome is one of
            // three: made, not made or unknown.
            removal.Left(gone);
            auto settling = removal.Settle();
            const UnsettledChange::Outcome outcome = co_await settling;
            if (outcome == UnsettledChange::Outcome::Made)
                co_return true;
            ActionMessages::Show(outcome == UnsettledChange::Outcome::Unknown
                                     ? AppResources::change_check_failed()
                                     : AppResources::change_not_made_after_check());
            co_return false;
        }
        ActionMessages::ShowFailure(answer.Failure);
        co_return false;
    }
    // An answer did come, and it counts as a success only when it can be read and carries no
    // error.
    const ResponceHandler<Responce> handler(*answer);
    if (!handler.Error() && handler.Result())
        co_return true;
    // The service's "photo_not_found": the owner took the photo away meanwhile.
    const QString reason = handler.Result() ? handler.Result()->reason() : QString();
    if (reason == QLatin1String("photo_not_found"))
        ActionMessages::Show(LocalizedText("user_removed_this_photo", "User has removed this photo."));
    else
        ActionMessages::Show(LocalizedText("something_wrong", "Something went wrong."));
    co_return false;
}

} // namespace

// Connects the owner, follow, like and menu buttons. The handlers read the current photo when they
// run, so the connections made here serve each photo the browser comes to.
void PhotoBrowserPopup::BuildMoreActions()
{
    connect(ownerButton, &QPushButton::clicked, this, [this] {
        const std::shared_ptr<Photo> photo = CurrentPhoto();
        const QString profile = QStringLiteral("ProfilePageNew");
        if (!photo || !photo->user() || !Platform::PageRegistry::IsRegistered(profile))
            return;
        // The profile opens in a frame of its own, which is closed again if the navigation fails.
        PopupFrame* const frame = PopupFrame::CreatePopFrame();
        if (!frame->Navigate(profile, QVariantMap{{QStringLiteral("UserId"), photo->user()->id()}}))
            frame->Close();
    });
    connect(FollowUserButton, &QPushButton::clicked, this, [this] { FollowUserButton_Click(); });
    // Both buttons share one handler, which decides by the owner's state whether to follow or to
    // stop following.
    connect(FollowIngUserButton, &QPushButton::clicked, this, [this] { FollowUserButton_Click(); });
    connect(LikeButton, &QPushButton::clicked, this, [this] { LikeButton_OnClick(); });
    connect(MoreActionButtons, &QPushButton::clicked, this, &PhotoBrowserPopup::MoreActionButtons_Click);
    connect(moreActionsFlyout->shareItem, &QAction::triggered, this, [this] {
        // Looked up at the click, since the installed popups may have changed after the menu was
        // built.
        if (const auto popups = IPhotoPublishPopups::Current(); popups && CurrentPhoto())
            popups->ShowShare(CurrentPhoto());
    });
    connect(moreActionsFlyout->repostItem, &QAction::triggered, this, [this] { repostItem_Click(); });
    connect(moreActionsFlyout->addToStasheryItem, &QAction::triggered, this, [this] { addToStasheryItem_Click(); });
    connect(moreActionsFlyout->removeFromStashery, &QAction::triggered, this, [this] { removeFromStashery_Click(); });
    connect(moreActionsFlyout->editDetailItem, &QAction::triggered, this, &PhotoBrowserPopup::editDetailItem_Click);
    connect(moreActionsFlyout->deleteItem, &QAction::triggered, this, [this] { deleteItem_Click(); });
    connect(moreActionsFlyout->reportItem, &QAction::triggered, this, [this] { reportItem_Click(); });
    connect(moreActionsFlyout->copyURLItem, &QAction::triggered, this, &PhotoBrowserPopup::copyURLItem_Click);
}

void PhotoBrowserPopup::MoreActionButtons_Click()
{
    const std::shared_ptr<IPhotoPublishPopups> popups = IPhotoPublishPopups::Current();
    // The values are given by position and must keep the order of Context's fields: user,
    // collection, sharing, editing. The two flags are false when no popups are installed.
    moreActionsFlyout->SetEntries(CurrentPhoto().get(),
                                  {SignedInUserId(), currentStasheryID, popups && popups->CanShare(),
                                   popups && popups->CanEditDetails()});
    moreActionsFlyout->popup(MoreActionButtons->mapToGlobal(QPoint(0, MoreActionButtons->height())));
}

QCoro::Task<void> PhotoBrowserPopup::reportItem_Click()
{
    // Taken before the sign-in, so the report is about the photo the menu was opened on, even if
    // another one is current afterwards.
    const std::shared_ptr<Photo> photo = CurrentPhoto();
    const QPointer<PhotoBrowserPopup> self = this;
    auto asking = EnsureSignedIn();
    if (co_await asking && self && photo)
        ReportImagePopup::Show(photo->id());
}

QCoro::Task<void> PhotoBrowserPopup::repostItem_Click()
{
    // Kept for the whole request; the outcome is told even if the user has paged on or closed the
    // browser, as no member is used after the wait.
    const std::shared_ptr<Photo> photo = CurrentPhoto();
    if (!photo)
        co_return;
    // The menu is gone by the time the answer comes, and nothing else in the
    // browser shows a repost: a change that went through says so. A failure
    // says why on its own.
    if (photo->is_reposted().value_or(false)) {
        auto unreposting = photo->UnrepostPhoto();
        if (!co_await unreposting)
            ShowMessage::ShowPopup(AppResources::repost_removed());
    } else {
        auto reposting = photo->RepostPhoto();
        if (co_await reposting)
            ShowMessage::ShowPopup(AppResources::gen_reposted());
    }
}

void PhotoBrowserPopup::copyURLItem_Click()
{
    if (const std::shared_ptr<Photo> photo = CurrentPhoto()) {
        QApplication::clipboard()->setText(photo->url().toString());
        ShowMessage::ShowPopup(AppResources::share_link_on_clipboard());
    }
}

void PhotoBrowserPopup::editDetailItem_Click()
{
    const std::shared_ptr<Photo> photo = CurrentPhoto();
    const std::shared_ptr<IPhotoPublishPopups> popups = IPhotoPublishPopups::Current();
    if (!photo || !popups)
        return;
    const QPointer<PhotoBrowserPopup> self = this;
    // The callback is stored in the photo itself: a shared pointer in it would keep the photo
    // alive for ever. The photo can outlive the browser too, so both are checked when it runs.
    const std::weak_ptr<Photo> edited = photo;
    // The title shown follows the edit once.
    photo->TitleUpdated = [self, edited] {
        const std::shared_ptr<Photo> changed = edited.lock();
        if (self && changed && changed == self->CurrentPhoto())
            self->ShowDetails(*changed);
    };
    // Opened only after the callback is in place, so that no change of the title is missed.
    popups->ShowEditDetails(photo);
}

// Asks, deletes on the service and then brings the signed-in user's counts and the source into
// line. The photo stays the one chosen at the click, whatever is shown when the answer comes.
QCoro::Task<void> PhotoBrowserPopup::deleteItem_Click()
{
    const std::shared_ptr<Photo> photo = CurrentPhoto();
    if (!photo)
        co_return;
    const QPointer<PhotoBrowserPopup> self = this;
    const QString id = photo->id();
    auto removing = ConfirmAndRemove(&QuorbelRequestUrlConstructor::GetRemovePhotoUrl, id, std::nullopt,
                                     [id]() { return PhotoGone(id); });
    // Each failure has been told by then. With the browser gone there is no strip left to update.
    if (!co_await removing || !self)
        co_return;
    ShowMessage::ShowPopup(LocalizedText("deleted", "Successfully deleted"));
    const bool sticker = photo->type == QLatin1String("sticker");
    const IUserSession* session = IUserSession::Current();
    if (const std::shared_ptr<User> me = session ? session->SignedInUser() : nullptr;
        me && photo->IsPublic().value_or(false)) {
        if (sticker)
            me->set_Stickers_public_count(me->Stickers_public_count() - 1);
        else
            me->set_Photos_count(me->Photos_count() - 1);
    }
    AnalyticsLogger::Instance().PhotoDelete(photo->IsPublic().value_or(true), photo->likes_count().value_or(0),
                                            photo->comments_count().value_or(0));
    TakeOut(photo);
}

// Works like the deletion, but the address carries the collection and the photo goes along as a
// form value. The photo itself and the user's counts are left alone.
QCoro::Task<void> PhotoBrowserPopup::removeFromStashery_Click()
{
    const std::shared_ptr<Photo> photo = CurrentPhoto();
    if (!photo || currentStasheryID.isEmpty())
        co_return;
    const QPointer<PhotoBrowserPopup> self = this;
    // A removal whose answer never came counts as made once the photo's
    // collections no longer name this one.
    const QString collection = currentStasheryID;
    auto removing = ConfirmAndRemove(
        &QuorbelRequestUrlConstructor::GetRemovePhotoFromStreamUrl, collection,
        RequestParameters{{QStringLiteral("photo_id"), photo->id()}},
        [photoId = photo->id(), collection]() -> QCoro::Task<std::optional<bool>> {
            auto asking = PhotoInCollection(photoId, collection);
            const std::optional<bool> held = co_await asking;
            if (!held)
                co_return std::nullopt;
            // The question asked is whether the collection holds the photo, so the answer is
            // turned round: not held means removed.
            co_return !*held;
        });
    if (!co_await removing || !self)
        co_return;
    ShowMessage::ShowPopup(LocalizedText("msg_photo_suc_rem", "Photo successfully removed"));
    TakeOut(photo);
}

// Asks for the opposite of the present state; an unknown state counts as not following.
QCoro::Task<void> PhotoBrowserPopup::FollowUserButton_Click()
{
    const std::shared_ptr<Photo> photo = CurrentPhoto();
    const std::shared_ptr<SimpleUser> owner = photo ? photo->user() : nullptr;
    if (!owner)
        co_return;
    const QPointer<PhotoBrowserPopup> self = this;
    auto following = CommunityPageSupport::FollowTelling(owner, !owner->Is_follow().value_or(false));
    co_await following;
    // Follow state belongs to the owner, but the buttons are drawn for one photo, so they change
    // only if that photo is still shown.
    if (self && photo == self->CurrentPhoto())
        self->ShowDetails(*photo);
}

// Likes or takes the like back, by the state at the moment of the click; RunWithButtonOff keeps
// the button off and shows the result.
QCoro::Task<void> PhotoBrowserPopup::LikeButton_OnClick()
{
    auto liking = RunWithButtonOff(LikeButton, [](Photo& photo) -> QCoro::Task<void> {
        if (photo.IsLiked().value_or(false)) {
            auto unliking = photo.UnLikePhoto();
            co_await unliking;
        } else {
            auto liking = photo.LikePhoto();
            co_await liking;
        }
    });
    co_await liking;
}

// Runs an action on the current photo with its button disabled, then shows the photo's new state.
// Used for likes and saved stickers.
QCoro::Task<void> PhotoBrowserPopup::RunWithButtonOff(QPushButton* button,
                                                      std::function<QCoro::Task<void>(Photo&)> action)
{
    // The action gets a plain reference, and this shared pointer keeps the photo behind it alive
    // until the action has ended.
    const std::shared_ptr<Photo> photo = CurrentPhoto();
    if (!photo)
        co_return;
    const QPointer<PhotoBrowserPopup> self = this;
    // Off while the request runs, so a second tap cannot cross it.
    button->setEnabled(false);
    auto running = action(*photo);
    co_await running;
    // The button belongs to the browser and is gone with it, so this check comes before the button
    // is touched again.
    if (!self)
        co_return;
    // Enabled again even when another photo is shown by now, since all photos share the one
    // button.
    button->setEnabled(true);
    if (photo == CurrentPhoto())
        ShowDetails(*photo);
}

// Removes the photo from the source and moves the browser to a neighbour, or closes it when
// nothing is left. Nothing happens if the source no longer has the photo or refuses to remove it.
void PhotoBrowserPopup::TakeOut(const std::shared_ptr<Photo>& photo)
{
    // Index and shown photo are read before the removal, as both can change with it.
    const int removedAt = strip->Source()->IndexOf(photo);
    const std::shared_ptr<Photo> shown = CurrentPhoto();
    if (removedAt < 0 || !strip->Source()->Remove(photo))
        return;
    if (strip->Source()->Count() == 0) {
        // The base class's Close, because the browser's own would stop at closing an open related
        // section.
        PopupControl::Close();
        return;
    }
    // The photo before the removed one (the new first one when the first
    // went); a photo paged to meanwhile stays current, at its new place.
    const int current = photo == shown || !shown ? std::max(removedAt - 1, 0) : strip->Source()->IndexOf(shown);
    // Removing the shown photo at 3 leads to 2, and at 0 to the new 0. If photo 5 is shown when 3
    // goes, it is found again at 4.
    strip->SetCurrent(current);
    SetCurrent(strip->CurrentPhoto());
}

// Signs in if needed, loads the user's collections and offers those the photo can go into.
QCoro::Task<void> PhotoBrowserPopup::addToStasheryItem_Click()
{
    const std::shared_ptr<Photo> photo = CurrentPhoto();
    // A control in use takes no second one.
    if (!photo || stasheryControlOpen)
        co_return;
    // Set before the first wait, so a second choice of the entry during sign-in or loading is
    // ignored; each way out with the browser alive clears it again.
    stasheryControlOpen = true;
    loadingCtrl->SetIsVisible(true);
    const QPointer<PhotoBrowserPopup> self = this;
    bool ready = false;
    try {
        auto asking = EnsureSignedIn();
        // The browser may have closed during the sign-in, and userCollections with it, so self is
        // checked before the load is started.
        if (co_await asking && self) {
            auto loading = userCollections->Load();
            ready = co_await loading;
        }
    } catch (...) {
        ready = false;
    }
    if (!self)
        co_return;
    loadingCtrl->SetIsVisible(false);
    if (!ready) {
        // A refused sign-in or a failed load opens no control, and the entry must work again.
        stasheryControlOpen = false;
        co_return;
    }
    // The browser keeps every collection; each opening offers what the photo
    // of the moment can go into.
    UserCollections::ShowControl(
        UserCollections::CanTake(*userCollections->Items(), *photo), photo,
        [photo] { photo->set_streams_count(Stepped(photo->streams_count(), +1)); },
        [self] {
            // Recorded whether or not the browser still exists; the flag is touched only if it
            // does.
            AnalyticsLogger::Instance().AddToStashery(QStringLiteral("photo_browser_more_menu"));
            if (self)
                self->stasheryControlOpen = false;
        });
}

} // namespace Quorbel
