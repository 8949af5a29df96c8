#pragma once

#include "api/records/community/ContestData.h"
#include "shell/pages/BasePage.h"


#include <QCoro/QCoroTask>
#include <QHash>

#include <memory>

class QLabel;
class QPushButton;

namespace Quorbel {

class CardView;
class ContestPhoto;
class Photo;

namespace Network::DataModel {
template<typename T>
class NetworkDataModel;
}

// The entries of a contest open for voting, one card at a time: the button
// under the stack votes for the card on top, and a counted vote moves the
// stack on. The contest comes in the pipe the navigation's "ContestDetail"
// parameter names; a page restored without it goes back.
class ContestVotePage : public BasePage {
    Q_OBJECT

public:
    using PhotoModel = Network::DataModel::NetworkDataModel<Photo>;

    static constexpr const char* PageType = "ContestVotePage";
    // How long "Voted" shows before the next card comes up.
    static constexpr int VotedMs = 100;
    static void RegisterPageType();

    explicit ContestVotePage(QWidget* parent = nullptr);
    ~ContestVotePage() override;

    const std::shared_ptr<ContestData>& ContestDetail() const { return contestDetail; }
    PhotoModel* SubmissionData() const { return submissionData; }
    int currentIndex = 0;
    double gridWidth() const;

    // Handlers.
    QCoro::Task<void> btnVote_Click();
    void btnSeeAllChallenges_Click();
    void viewDetails_Tapped();
    void OnActivate() override;

    // Named elements.
    QWidget* grid = nullptr;
    QWidget* noMoreSubmissions = nullptr;
    QWidget* adSectionLeft = nullptr;
    QWidget* adSectionRight = nullptr;
    QPushButton* btnSeeAllChallenges = nullptr;
    CardView* photoCard = nullptr;
    QPushButton* btnVote = nullptr;
    QPushButton* viewDetails = nullptr;

signals:
    // A vote ended, counted or not.
    void VoteFinished();

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void SaveState(SaveStateEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ContestVotePage_Loaded();
    void itemsLoaded();
    void ContestVotePage_SizeChanged(int width);
    void SetVoteLook(bool voted);
    void ResetAds();
    void Image_Tapped();
    bool IsPhone() const;

    std::shared_ptr<ContestData> contestDetail;
    // The entries voted on here, by photo id: an entry keeps what the
    // service has not yet said about its last vote, so that a press after a
    // vote whose answer never came asks before it sends another.
    QHash<QString, std::shared_ptr<ContestPhoto>> entries;
    PhotoModel* submissionData = nullptr;
    QLabel* title = nullptr;
    QMetaObject::Connection loadedConnection;
};

} // namespace Quorbel
