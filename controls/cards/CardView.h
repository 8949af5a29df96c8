#pragma once

#include "api/records/common/RecordJson.h"

#include <QCoro/QCoroTask>

#include <QAbstractAnimation>
#include <QGraphicsView>
#include <QPointer>

#include <functional>
#include <memory>

class QAbstractButton;
class QGraphicsRectItem;

namespace Quorbel {

class ContestData;
class Photo;

namespace Network::DataModel {
template<typename T>
class BaseNetworkDataModel;
template<typename T>
class NetworkDataModel;
} // namespace Network::DataModel

// The photos of a source as a stack of at most three cards, the current one
// on top. The top card is dragged sideways: past 30 % of its width it goes
// and the next photo comes up, a shorter drag springs back. The cards behind
// are drawn at 95 % and 90 % and grow while the top one is dragged away.
// After the last photo a paged list with a further page loads it and the
// stack goes on; otherwise it starts again at the first photo.
//
// A button on the top card (an author's link) is clicked by a press and
// release in place; a press on it that moves drags the card like any other.
//
// The keyboard does what the pointer does: the view takes focus, Left and
// Right swipe the top card away that way, Enter and Space open it as a tap
// does. A screen reader meets the stack as a list of its cards, top first,
// each named by its photo; only the top card, where it lies within the
// window, is showing (CardViewAccessible).
//
// The cards are items of a graphics scene, so that their scale and
// translation are item transforms. A card's content widget is drawn through
// the scene, where a widget with a graphics effect (the image control's
// opacity fade) paints nothing: card templates show pictures without one.
class CardView : public QGraphicsView {
    Q_OBJECT

public:
    using PhotoList = Records::SharedList<Photo>;
    using PhotoCollection = Network::DataModel::BaseNetworkDataModel<std::shared_ptr<Photo>>;
    using PagedPhotos = Network::DataModel::NetworkDataModel<Photo>;
    // A card's content for its photo; the card owns the widget.
    using ItemTemplate = std::function<QWidget*(const std::shared_ptr<Photo>&)>;

    static constexpr double SwipeRatio = 0.3;
    static constexpr int AnimationMs = 200;

    explicit CardView(QWidget* parent = nullptr);
    ~CardView() override;

    const ItemTemplate& get_ItemTemplate() const { return _itemTemplate; }
    // Applies to cards built later.
    void set_ItemTemplate(ItemTemplate value);
    bool IncrementalLoadingEnabled() const { return _incrementalLoadingEnabled; }
    void set_IncrementalLoadingEnabled(bool value);

    int currentIndex = 0;

    // A plain list of photos, or a list model of photos; the model stays the
    // caller's.
    void set_DataSource(PhotoList list);
    void set_DataSource(PhotoCollection* collection);
    PhotoList PhotoItemsList() const;
    PhotoCollection* PhotoItemsCollection() const;
    PagedPhotos* NetworkItems() const;

    // A contest: its photos become the source, and it is told which photo
    // is on top. The contest stays the caller's.
    const std::shared_ptr<ContestData>& Source() const { return _source; }
    void set_Source(std::shared_ptr<ContestData> contest);

    // 95 % of the height, 240 before the view has one.
    double RatioHeight() const;
    // None past the end of the source.
    std::shared_ptr<Photo> CurrentItem() const;

    // Layer 0 is the top card; null where the stack is lower.
    QGraphicsRectItem* Layer(int layer) const;
    int LayerCount() const;
    QWidget* LayerContent(int layer) const;
    // The layer whose card shows this content, -1 for none.
    int LayerOf(const QWidget* content) const;
    // The photo a layer's card shows, null past the stack.
    std::shared_ptr<Photo> LayerPhoto(int layer) const;
    double FirstLayerX() const { return m_firstLayerX; }

    QCoro::Task<void> Next();
    // The top card slides out (to the right, or to the left for a negative
    // direction) and the ones behind grow into place; an empty stack stays
    // as it is.
    void NextWithAnimation(int direction = 1);
    // What a tap on the top card does; nothing on an empty stack.
    void OpenTopCard();
    bool IsAnimating() const { return m_animation != nullptr; }

signals:
    void PropertyChanged(QObject* sender, const QString& name);
    // The stack has moved on; the owner may read currentIndex.
    void Advanced();
    // The top card was pressed and let go in place, not dragged, and not on
    // one of its buttons.
    void Tapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    int Count() const;
    std::shared_ptr<Photo> ItemAt(int index) const;
    void InitializeLayers();
    void AddChilds(int index);
    void InitializeFirstLayerChildEvents();
    void ResetTransformations();
    void KeepTabOnTopCard();
    void DeleteFirstLayerChild();
    void DeleteCards();
    void SetFirstLayerX(double x);
    void SetLayerScale(int layer, double factor, double centreY);
    double CentreX() const;
    double RestCentreY() const;
    void LayoutCards();
    void ShowContents(bool shown);
    void Layer_ManipulationDelta(double dx);
    QCoro::Task<void> Layer_ManipulationCompleted();
    QCoro::Task<void> Sb_Completed();
    void OnPropertyChanged(const QString& name) { emit PropertyChanged(this, name); }
    // Tells a screen reader the top card has the focus, while the view has it.
    void TellFocusedCard();
    // The enabled button of the top card's content under a point of the
    // viewport, if any.
    QAbstractButton* TopCardButtonAt(QPoint viewportPoint) const;

    ItemTemplate _itemTemplate;
    bool _incrementalLoadingEnabled = false;
    // At most one of the two is set.
    PhotoList m_list;
    PhotoCollection* m_collection = nullptr;
    QPointer<QObject> m_collectionAlive;
    std::shared_ptr<ContestData> _source;
    // Bottom card first, top card last, like the children of a panel.
    QList<QGraphicsRectItem*> m_cards;
    double m_firstLayerX = 0;
    bool m_dragging = false;
    double m_lastDragX = 0;
    double m_pressX = 0;
    QPointer<QAbstractButton> m_pressedButton;
    QPointer<QAbstractAnimation> m_animation;
};

} // namespace Quorbel
