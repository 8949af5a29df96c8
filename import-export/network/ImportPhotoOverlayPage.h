#pragma once

#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "import-export/network/CommunityPhotoTiles.h"
#include "shell/analytics/AnalyticsEnums.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QPushButton;

namespace Quorbel {
class GoToTopButton;
class LoadingControl;
} // namespace Quorbel

namespace Quorbel::Import {

class CloudFolderGrid;

// A panel over the page below with one grid of community photos. Opened with
// "DesinationPipe" (the name of a pipe of WFile), the photo the user taps
// goes there as a private copy of its picture and the panel closes; a tap
// beside the panel, or its close button, closes it without a pick.
// "IsMultiSelect" is taken as given; a tap still picks one photo.
class ImportPhotoOverlayPage : public BasePage {
    Q_OBJECT

public:
    ~ImportPhotoOverlayPage() override;

    std::optional<IO::Pipe<IO::WFile>> DesinationPipe;
    bool IsMultiSelect = false;

    // The tile side from the width of the grid in mainPanel; 280 before
    // it is shown.
    double ItemSize() const;

    QCoro::Task<void> ListViewBase_OnItemClick(int row);
    void CloseButton_OnClick();
    // A tap outside mainPanel closes the page like the close button; one
    // inside it stays there.
    void LayoutRoot_Tapped(const QPoint& pagePosition);
    // On a desktop the panel takes the window's size; the tiles follow.
    void LayoutRoot_SizeChanged();
    void BtnBorder_OnGototopCLicked();

    QWidget* mainPanel;
    Quorbel::LoadingControl* LoadControl;
    QWidget* Section;
    CloudFolderGrid* Grid;
    QPushButton* CloseButton;
    QPushButton* HeaderBtn;
    GoToTopButton* BtnBorder;

protected:
    ImportPhotoOverlayPage(const QString& sectionName, const QString& gridName, QWidget* parent);

    // What a pick from this page is logged as.
    virtual ChoosePicOrigin PickOrigin() const = 0;
    // Shows the list in the grid and lets the page chrome follow its states.
    void ShowList(const std::shared_ptr<CommunityPhotoList>& list);
    // Room for what a page puts above its grid (the search box).
    QWidget* TopBar;

    void LoadState(LoadStateEventArgs& e) override;
    void SetGoToTopButtonState(bool visible) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent(const QString& sectionName, const QString& gridName);

    // Cancelled when the page closes: ends a download still running.
    CancellationTokenSource cts;
    // The download under way; a tap on the loading indicator ends it.
    std::optional<CancellationTokenSource> m_pick;
};

} // namespace Quorbel::Import
