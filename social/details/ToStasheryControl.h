#pragma once

#include "api/answers/UnsettledChange.h"
#include "controls/popups/PopupControl.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

class QListWidget;
class QPushButton;

namespace Quorbel {

class Photo;
class StasheryItem;

// The add-to-collection popup: the opener fills it with the collections to
// offer and the photo; a pick adds the photo to that collection, and "Create
// Collection" makes a new one at the head of the list. The list is the
// opener's own, so a collection created here joins it.
class ToStasheryControl : public PopupControl {
    Q_OBJECT

public:
    using Collections = std::shared_ptr<QList<std::shared_ptr<StasheryItem>>>;

    ToStasheryControl();
    ~ToStasheryControl() override;

    const Collections& StasheryItems() const { return stasheryItems; }
    void set_StasheryItems(Collections items);
    const std::shared_ptr<Photo>& AddingPhoto() const { return addingPhoto; }
    void set_AddingPhoto(std::shared_ptr<Photo> photo) { addingPhoto = std::move(photo); }
    bool IsRequesting() const { return isRequesting; }

    // Adds the photo to the collection; a pick while an add runs is dropped.
    // An add whose answer never came is looked for on the service: found,
    // it counts as made; not found, the next pick sends it; when the service
    // cannot be asked, the next pick of that collection asks first.
    QCoro::Task<void> ListViewBase_OnItemClick(std::shared_ptr<StasheryItem> collection);
    QCoro::Task<void> createCollection_Tapped();

    QListWidget* const collectionsView;
    QPushButton* const createCollection;

signals:
    // After an add that the service took.
    void PhotoAddedToStashery(bool isAdded);

private:
    void ShowItems();
    // The photo went into the collection: the list and the opener learn it.
    void Added(const QString& collectionId, const std::shared_ptr<Photo>& photo, const QString& notice);

    Collections stasheryItems;
    std::shared_ptr<Photo> addingPhoto;
    bool isRequesting = false;
    // An add whose answer never came, and the collection it went to.
    UnsettledChange unsettledAdd;
    QString unsettledCollection;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
