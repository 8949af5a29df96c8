#pragma once

#include "api/records/community/LeaderboardData.h"

#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>

class QAbstractButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Quorbel {

class NetworkErrorControl;

namespace Social {
class BusyRing;
}

namespace Network::DataModel {
template<typename T>
class NetworkDataModel;
}

// The contest ranking in two tabs, the signed-in user's network and everyone,
// each with the user's own row apart from the list. Nobody signed in, the
// network tab invites to sign in; a user who follows nobody and has no
// followers is invited to find people. A row opens its user's profile.
class ContestLeaderboardControl : public QWidget {
    Q_OBJECT

public:
    using Model = Network::DataModel::NetworkDataModel<LeaderboardData>;

    explicit ContestLeaderboardControl(QWidget* parent = nullptr);
    ~ContestLeaderboardControl() override;

    Model* LeaderboardDataNetwork() const { return network; }
    Model* LeaderboardDataGlobal() const { return global; }
    // The user's own rows; none before an answer gave one.
    const std::shared_ptr<LeaderboardData>& SelfDataNetwork() const { return selfNetwork; }
    const std::shared_ptr<LeaderboardData>& SelfDataGlobal() const { return selfGlobal; }
    bool IsNetworkLoaded() const { return isNetworkLoaded; }
    bool IsGlobalLoaded() const { return isGlobalLoaded; }

    // The width of a row's name column for the control's width.
    static double UserNameWidth(double controlWidth);
    double userNameWidth() const { return UserNameWidth(width()); }

    // Drops both rankings, selects the network tab and loads them again.
    void RefreshControl();

    // Named elements.
    QAbstractButton* NetworkBtn = nullptr;
    QAbstractButton* GlobalBtn = nullptr;
    Social::BusyRing* loadingControl = nullptr;
    QWidget* gridContent = nullptr;
    QWidget* gridGlobal = nullptr;
    QWidget* gridNetwork = nullptr;
    QWidget* spCreateOrLogin = nullptr;
    QWidget* spNoNetwork = nullptr;
    QPushButton* btnFindArtists = nullptr;
    QPushButton* loginLink = nullptr;
    QPushButton* closeButton = nullptr;
    NetworkErrorControl* networkError = nullptr;
    NetworkErrorControl* globalError = nullptr;

signals:
    void PropertyChanged(const QString& propertyName);
    // The rows of a ranking were drawn anew.
    void RowsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ContestLeaderboardPopup_Loaded();
    void LeaderboardDataNetworkLoaded();
    void LeaderboardDataGlobalLoaded();
    void HeaderButtons_CHecked(QAbstractButton* sender);
    void HeaderButtons_Clicked(QAbstractButton* sender);
    QCoro::Task<void> login_Tapped();
    void user_Tapped(const QString& userId);
    void Loaded(bool network);
    void Failed(Model* model);
    void ShowContentWhenBothLoaded();
    Model* MakeModel(bool network);
    void DropModels();
    void FillRows(QWidget* list, QLabel* self, Model* model, const std::shared_ptr<LeaderboardData>& own);
    static int FollowCount();

    Model* network = nullptr;
    Model* global = nullptr;
    std::shared_ptr<LeaderboardData> selfNetwork;
    std::shared_ptr<LeaderboardData> selfGlobal;
    bool isNetworkLoaded = false;
    bool isGlobalLoaded = false;
    bool isNewTabChecked = false;
    QLabel* selfNetworkRow = nullptr;
    QLabel* selfGlobalRow = nullptr;
};

} // namespace Quorbel
