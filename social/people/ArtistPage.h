#pragma once

#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "social/people/ArtistPageSizes.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>

class QLabel;
class QListView;

namespace Quorbel {

class ArtistItem;
class GoToTopButton;
class ArtistListModel;
class ArtistRowDelegate;

// Users of one kind (the top users, say), ten a page, each with a follow
// button. Following takes the user off the list at once; a follow that did
// not go through puts the user back. A click elsewhere on a row opens the
// user's profile once a user is signed in.
//
// Navigation parameters: "UserType" and "ArtistPageTitle".
class ArtistPage final : public BasePage {
    Q_OBJECT

public:
    static inline const char* PageType = "ArtistPage";
    static constexpr int PageSize = 10;
    static void RegisterPageType();

    explicit ArtistPage(QWidget* parent = nullptr);
    ~ArtistPage() override;

    ArtistListModel* DataModel() const { return dataModel; }
    const ArtistPageSizes& Sizes() const { return sizes; }
    QString UserType;

    QLabel* txtTitle;
    QListView* mainView;
    // Shown while the user scrolls back up through the list.
    GoToTopButton* BtnBorder;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void SetGoToTopButtonState(bool visible) override;

private:
    QCoro::Task<void> FollowUserButton_Click(std::shared_ptr<ArtistItem> user);

    ArtistListModel* dataModel = nullptr;
    QPointer<IDataModel> adapter;
    ArtistPageSizes sizes;
    ArtistRowDelegate* rowDelegate = nullptr;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
