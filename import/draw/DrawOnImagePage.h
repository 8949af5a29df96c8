#pragma once

#include "core/async/CancellationToken.h"
#include "import/draw/BackgroundItem.h"
#include "import/draw/CanvasSizeItem.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Import {

class CanvasSizeTile;

// The blank canvas page: the user picks a canvas size (a preset, turned by a
// second tap, or a custom size) and a background, and Next fixes the
// drawing's size and answers into "DesinationPipe" with an empty file (the
// blank canvas) or the fetched background picture. The draw-on-photo tile
// hands the pipe to the photo chooser instead.
class DrawOnImagePage : public BasePage {
    Q_OBJECT

public:
    explicit DrawOnImagePage(QWidget* parent = nullptr);
    ~DrawOnImagePage() override;

    // The two parts around the colon, trimmed and swapped; a text without a
    // colon comes back as it is.
    static QString ChangeRotationOfText(const QString& text);

    const std::vector<std::shared_ptr<CanvasSizeItem>>& CanvasItems() const { return m_canvasItems; }
    const std::vector<BackgroundItem>& BackgroundFiles() const { return m_backgroundFiles; }
    void SetBackgroundFiles(std::vector<BackgroundItem> items);
    std::shared_ptr<CanvasSizeItem> SelectedCanvas() const { return m_selectedCanvas; }
    std::optional<BackgroundItem> SelectedBackground() const;
    bool BackgroundsLoaded() const { return m_backgroundsLoaded; }
    // The background tile's width for the panel's width.
    double ItemSize() const;
    // The tile of a preset, as the user sees it.
    CanvasSizeTile* Tile(int index) const;

    QWidget* LayoutRoot;
    QWidget* mainPanel;
    QListWidget* SizeList;
    QListWidget* GridView;
    QPushButton* CloseButton;
    QPushButton* btnNext;
    LoadingControl* LoadControl;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawOnImagePage_Loaded();
    void InitiliseCanvasItems();
    QCoro::Task<void> InitiliseBackgrounds();
    void ShowBackgrounds();
    void SizeList_SelectionChanged();
    void SizeList_ItemClick(int row);
    void OpenCustomSize(int row);
    void DrowOnPhoto_Tapped();
    QCoro::Task<void> btnNext_Click();
    void SetBusy(bool busy);
    void LayoutRoot_SizeChanged();

    std::optional<QString> DesinationPipe;
    std::vector<std::shared_ptr<CanvasSizeItem>> m_canvasItems;
    std::vector<BackgroundItem> m_backgroundFiles;
    std::shared_ptr<CanvasSizeItem> m_selectedCanvas;
    std::shared_ptr<CanvasSizeItem> m_selectedAtPress;
    bool isAnimationRunning = false;
    bool m_loadStarted = false;
    bool m_backgroundsLoaded = false;
    CancellationTokenSource cts;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

} // namespace Quorbel::Import
