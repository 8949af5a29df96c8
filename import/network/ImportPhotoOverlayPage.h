#pragma once

#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "import/folders/ImportPanelPage.h"
#include "core/pipes/Pipe.h"
#include "import/network/CommunityPhotoTiles.h"
#include "foundation/analytics/AnalyticsEnums.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Import {

class CloudFolderGrid;

// A panel over the page below with one grid of community photos. Opened with
// "DesinationPipe" (the name of a pipe of WFile), the photo the user taps
// goes there as a private copy of its picture and the panel closes; closing
// it otherwise picks nothing.
// "IsMultiSelect" is taken as given; a tap still picks one photo.
class ImportPhotoOverlayPage : public ImportPanelPage {
    Q_OBJECT

public:
    ~ImportPhotoOverlayPage() override;

    std::optional<IO::Pipe<IO::WFile>> DesinationPipe;
    bool IsMultiSelect = false;

    // The tile side from the width of the grid in mainPanel; 280 before
    // it is shown.
    double ItemSize() const;

    QCoro::Task<void> ListViewBase_OnItemClick(int row);

    Quorbel::LoadingControl* LoadControl;
    QWidget* Section;
    CloudFolderGrid* Grid;

protected:
    ImportPhotoOverlayPage(const QString& sectionName, const QString& gridName, QWidget* parent);

    // What a pick from this page is logged as.
    virtual ChoosePicOrigin PickOrigin() const = 0;
    // Shows the list in the grid and lets the page chrome follow its states.
    void ShowList(const std::shared_ptr<CommunityPhotoList>& list);
    // Room for what a page puts above its grid (the search box).
    QWidget* TopBar;

    void LoadState(LoadStateEventArgs& e) override;
    QWidget* PanelIndicator() const override;
    void SizeTiles() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent(const QString& sectionName, const QString& gridName);

    // The download under way; a tap on the loading indicator ends it.
    std::optional<CancellationTokenSource> m_pick;
};

} // namespace Quorbel::Import
