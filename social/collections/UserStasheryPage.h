#pragma once

#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>

class QLabel;
class QListView;
class QPushButton;

namespace Quorbel {

class SimpleUser;
class StasheryDataModel;
class StasheryItem;

// The photos of one collection, with its owner, and for the owner the
// commands to rename and delete it. A deleted collection goes into the pipe
// the opener named, for the opener's list, and the page goes back. The
// service's own collections ("Reposts", "Memes", "Stickers") are neither
// renamed nor deleted.
//
// Navigation parameters: "StasheryData" and "UserInfo", each the name of a
// pipe that holds the record, and "StasheryPipe", the name of the pipe for
// the deleted collection. A page restored without its collection goes back.
class UserStasheryPage final : public BasePage {
    Q_OBJECT

public:
    static inline const char* PageType = "UserStasheryPage";
    static void RegisterPageType();
    // The navigation parameters that hand this collection and its owner to
    // the page opened next, each in a pipe of its own.
    static QVariantMap Parameters(std::shared_ptr<SimpleUser> owner, std::shared_ptr<StasheryItem> collection);

    // The edge of a tile in a grid of that width: as many columns of at
    // least minItemSize as fit, or one across the grid.
    static double ItemSizeFor(double width, double minItemSize);

    explicit UserStasheryPage(QWidget* parent = nullptr);
    ~UserStasheryPage() override;

    const std::shared_ptr<StasheryItem>& CollectionItem() const { return collectionItem; }
    const std::shared_ptr<SimpleUser>& UserInfo() const { return userInfo; }
    StasheryDataModel* Model() const { return model; }
    // "Trips(7)": the title and the number of photos (the listed ones when
    // the collection counts none).
    QString StasheryTitle() const;
    bool IsSelfUser() const;
    bool IsRequesting() const { return isRequesting; }
    double ItemSize() const { return itemSize; }
    double MinItemSize() const { return minItemSize; }

    QLabel* txtTitle;
    QPushButton* ownerButton;
    QListView* CollectionView;
    QWidget* CommandBar;
    QPushButton* editButton;
    QPushButton* deleteButton;
    QPushButton* infoButton;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void SaveState(SaveStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UserStasheryPage_Loaded();
    void SetStasheryData(std::shared_ptr<StasheryItem> value);
    void ItemsLoaded();
    void SetIsRequesting(bool value);
    bool IsServicesOwn() const;
    void ItemGridView_OnItemClick(const QModelIndex& index);
    QCoro::Task<void> Edit_Click();
    QCoro::Task<void> Delete_Click();
    void OpenUserPage_OnClick();
    void itemGridView_SizeChanged();

    std::shared_ptr<SimpleUser> userInfo;
    std::shared_ptr<StasheryItem> stasheryData;
    std::shared_ptr<StasheryItem> collectionItem;
    QString stasheryPipe;
    StasheryDataModel* model = nullptr;
    QPointer<IDataModel> adapter;
    double minItemSize = 140;
    double itemSize = 0;
    bool isRequesting = false;
    bool restoredWithoutRecord = false;
    // The pipes of this page's own that keep its owner and collection while
    // it lies in the back stack.
    QString keptOwnerPipe;
    QString keptCollectionPipe;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
