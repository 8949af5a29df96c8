#pragma once

#include "controls/popups/PopupControl.h"
#include "editor/canvas/PointerRecords.h"
#include "social/browser/BrowserGestures.h"
#include "social/browser/PhotoDataSource.h"
#include "social/editing/PhotoToEditor.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QLabel;
class QPushButton;
class QTimer;
class QVariantAnimation;

namespace Quorbel {

class RichText;

class LoadingControl;
class NetworkErrorControl;
class PhotoGridView;
class PhotoStrip;
class MoreActionsOnPhotoPopup;
class RelatedPhotoLists;
class UserCollections;

namespace Platform {
class ToolCanvas;
}

// The full-screen viewer of community photos: opened on one photo of a list a
// page holds, it pages through that list one photo at a time (swipe, arrow
// keys, wheel), zooms the current photo (double tap, Control + wheel), hides
// its detail panels on a tap and pulls in the related section from below.
// The strip is a canvas scene holding the layers of the photos around the
// current one; paging moves it by one layer and then shifts the layers.
class PhotoBrowserPopup : public PopupControl {
    Q_OBJECT

public:
    static constexpr int PageAnimationMs = 150;
    static constexpr double IgnoreSizeForStickerWidth = 100;
    static constexpr double IgnoreSizeForStickerHeight = 160;

    // Each opens nothing when the photo is null or not in the list (or the
    // index is outside it) and answers the browser it showed.
    static PhotoBrowserPopup* Show(std::shared_ptr<PhotoDataSource> source, std::shared_ptr<Photo> photo);
    static PhotoBrowserPopup* Show(std::shared_ptr<PhotoDataSource> source, std::shared_ptr<Photo> photo,
                                   QString currentStasheryID);
    static PhotoBrowserPopup* Show(std::shared_ptr<PhotoDataSource> source, std::shared_ptr<Photo> photo,
                                   bool isOpenWithRemix);
    static PhotoBrowserPopup* Show(std::shared_ptr<PhotoDataSource> source, int currentIndex);

    PhotoBrowserPopup(std::shared_ptr<PhotoDataSource> source, std::shared_ptr<Photo> photo);
    ~PhotoBrowserPopup() override;

    std::shared_ptr<Photo> CurrentPhoto() const;
    int CurrentIndex() const;
    const PhotoStrip& Strip() const { return *strip; }
    const BrowserGestures& Gestures() const { return gestures; }
    QString CurrentStasheryID() const { return currentStasheryID; }

    bool IsSimilarOpen() const { return isSimilarOpen; }
    // Whether the strip moves by itself: a page turn, or the spring back of
    // a drag that turned no page.
    bool IsAnimationRunning() const { return isAnimationRunning || !stripAnimation.isNull(); }
    bool IsPhotoBrowserInfoOpen() const { return isPhotoBrowserInfoOpen; }
    // Whether the layer at a strip position shows its picture yet.
    bool LayerShowsPicture(int position) const;
    // Where the strip is drawn now (its offset from the view's left edge).
    double StripTranslateX() const;

    void GoNext();
    void GoPrevious();
    // With the related section open only the section closes.
    void Close(OnCloseEventArgs args = {}) override;
    void SetRemixVisibility(bool isVisible);
    // The editor hand-off of the current photo; a second one meanwhile does
    // nothing. A tap on the loading control cancels its download.
    QCoro::Task<void> RWKBtn_Click();
    bool IsRediectingToEditor() const { return toEditor.IsRunning(); }

    // The more-actions menu and its entries' actions on the current photo.
    void MoreActionButtons_Click();
    QCoro::Task<void> deleteItem_Click();
    QCoro::Task<void> reportItem_Click();
    QCoro::Task<void> repostItem_Click();
    QCoro::Task<void> addToStasheryItem_Click();
    QCoro::Task<void> removeFromStashery_Click();
    void copyURLItem_Click();
    QCoro::Task<void> FollowUserButton_Click();
    QCoro::Task<void> LikeButton_OnClick();
    void editDetailItem_Click();

    QPushButton* const btnBack;
    QPushButton* const OpenSimilarBtn;
    QPushButton* const CloseSimilarBtn;
    // Opens the photo in the editor (a sticker on a picture picked first).
    QPushButton* const RWKBtn;
    // Opens the photo's family (origins and remixes) in a page over the browser.
    QPushButton* const RelatedPhototsBtn;
    // The owner's name opens the owner's profile; the follow buttons show
    // while the owner is not (FollowUserButton) or is followed.
    QPushButton* const ownerButton;
    QPushButton* const FollowUserButton;
    QPushButton* const FollowIngUserButton;
    // Likes or unlikes the current photo.
    QPushButton* const LikeButton;
    // Saves a sticker among the user's stickers, or takes it out again;
    // shown for stickers only, under a hint until it is used once.
    QWidget* const stickerButtons;
    QPushButton* const btnSaveSticker;
    static inline const QString StickerViewSaveToolTipKey = QStringLiteral("StickerViewSaveToolTipKey");
    bool IsToolTipClosed() const { return isToolTipClosed; }
    QCoro::Task<void> btnSaveSticker_Click();
    // Opens the more-actions menu on the current photo.
    QPushButton* const MoreActionButtons;
    MoreActionsOnPhotoPopup* const moreActionsFlyout;
    // The photo's like and comment counts; each opens the photo's details on
    // its tab.
    QPushButton* const spLike;
    QPushButton* const spComment;
    QWidget* const upperDetailGrid;
    QWidget* const bottomDetailGrid;
    QWidget* const SimilarGrid;
    LoadingControl* const loadingCtrl;
    Platform::ToolCanvas* const canvas;
    PhotoGridView* const SimilarGridView;
    PhotoGridView* const RemixGridView;
    PhotoGridView* const SourceGridView;

    // The lists of the related section for the current photo.
    const RelatedPhotoLists* Related() const { return related.get(); }

    // On top again (a sign-in over it closed, say): a photo shown for another
    // user than the one signed in now is read again, so its like, its
    // owner's follow and its menu are that user's.
    void RootGridItemActived(QWidget* element) override;

protected:
    bool CoreWindow_KeyDown(QKeyEvent* key) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The browser over the list on the photo, not shown yet: what it opens
    // with is set before it shows. Nothing when the photo is not in the list.
    static PhotoBrowserPopup* Create(std::shared_ptr<PhotoDataSource> source, std::shared_ptr<Photo> photo);
    static PhotoBrowserPopup* ShownOnRoot(PhotoBrowserPopup* popup);
    void Build();
    // The mouse on the browser's own widgets (the photo, the loading control);
    // true for an event the browser took.
    bool OwnWidgetEvent(QObject* watched, QEvent* event);
    void SetCurrent(std::shared_ptr<Photo> photo);
    void ShowDetails(const Photo& photo);
    void OpenPhotoDetails(int tab);
    void StartRelated();
    void ShowRemixCount();
    QWidget* RelatedRow(const QString& title, PhotoGridView* grid, NetworkErrorControl* error);
    QCoro::Task<void> RefreshPhoto(std::shared_ptr<Photo> photo);
    void OnLayerInserted(int position, const std::shared_ptr<Photo>& photo);
    void PlaceLayers();
    void StripResized();
    void PlaceStrip();
    void ApplyZoom();
    void ResetCurrent();
    void AnimateStripTo(double x, std::function<void()> done);
    void ToggleDetails();
    void BuildMoreActions();
    // After a delete or a removal from the shown collection: the photo leaves
    // the list and the one before it becomes current; the last photo gone
    // closes the browser.
    void TakeOut(const std::shared_ptr<Photo>& photo);
    void PlacePanels();
    bool CanOpenRelated() const;
    QSizeF LayerSize() const;
    // One finger or the mouse: a drag of the strip, a tap, a double tap.
    void DragStarted(QPointF at);
    void DragMoved(QPointF at);
    void DragEnded(QPointF at, bool released, bool byFinger);
    void Tapped(QPointF at, bool byFinger);
    void DoubleTapped(QPointF at);
    void ShowStickerButtons(const Photo& photo);
    // A like or a sticker save on the current photo with its button off while
    // it runs; the photo's new state shows if it is still the one shown.
    QCoro::Task<void> RunWithButtonOff(QPushButton* button, std::function<QCoro::Task<void>(Photo&)> action);
    void SetToolTipKeyClosed();
    void Touch_Pressed(Platform::PointerRoutedEventArgs& e);
    void Touch_Moved(Platform::PointerRoutedEventArgs& e);
    void Touch_Released(Platform::PointerRoutedEventArgs& e);

    struct LayerItem {
        QGraphicsRectItem* outer = nullptr;
        QGraphicsPixmapItem* picture = nullptr;
        std::shared_ptr<Photo> photo;
        // Lives as long as the layer is in the strip: its picture's load
        // touches the items only while it does.
        std::shared_ptr<const int> alive = std::make_shared<const int>(0);
    };

    std::unique_ptr<PhotoStrip> strip;
    std::unique_ptr<RelatedPhotoLists> related;
    PhotoToEditor toEditor;
    std::unique_ptr<UserCollections> userCollections;
    bool stasheryControlOpen = false;
    std::optional<CancellationTokenSource> editorDownload;
    QList<NetworkErrorControl*> relatedErrors;
    QLabel* remixHeading = nullptr;
    BrowserGestures gestures;
    QGraphicsRectItem* stripItem = nullptr;
    QList<LayerItem> layerItems;
    // The caption: other users' text with live #tags, @names and links,
    // never markup.
    RichText* const titleText;
    QTimer* const singleTap;
    QObject* ownWidgetsFilter = nullptr; // the viewport's filter, taken off before the popup goes
    QPointer<QVariantAnimation> stripAnimation;
    QPointer<QVariantAnimation> panelAnimation;
    QPointF lastDrag;
    QPointF pressAt;
    bool dragging = false;
    Editor::PointerRecords pinch;
    // A finger's last tap, which a second one soon after makes a double tap.
    QElapsedTimer lastTouchTap;
    QPointF lastTap;
    bool touchTapPending = false;
    QString currentStasheryID;
    // The signed-in user the current photo was last read for.
    QString readForUser;
    bool isOpenWithRemix = false;
    bool isSimilarOpen = false;
    bool isAnimationRunning = false;
    bool isPhotoBrowserInfoOpen = true;
    bool isToolTipClosed = false;
    double panelsOut = 0;
    double similarOffset = 0;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
