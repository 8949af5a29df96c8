#pragma once

#include "resources/CollageImageItem.h"
#include "editor/core/EditorComponent.h"

#include <QList>
#include <QPointF>

#include <memory>

class QListWidget;
class QPushButton;
class QWidget;

namespace Quorbel::Platform {
class ToolCanvas;
}
namespace Quorbel::Controls {
class ColorsListControl;
class PatternControl;
class SliderControl;
}
namespace Quorbel::Resources {
class Category;
class Detail;
}

namespace Quorbel::Editor {
class SideAdSections;
}

namespace Quorbel::Editor::Collage {

class MyGrid;

// The page on which the user arranges a grid or frame collage of the
// chosen photos and hands the finished picture back. The opener puts the
// layout and the photos (a DetailArgs) into the pipe named by the
// navigation parameter "CollageCategoryArgs" and says with "IsGrid" which
// kind it is; for a frame collage "SourceImageFile" is the frame picture.
//
// Done renders the collage at the largest output size for its aspect,
// writes it as PNG into DestinationPipe and the photos' sources into
// "ImageSourcesPipe".
class CollageEditor : public EditorComponent {
    Q_OBJECT

public:
    explicit CollageEditor(QWidget* parent = nullptr);
    ~CollageEditor() override;

    QCoro::Task<bool> Save() override;

    std::shared_ptr<Resources::Detail> CollageDetails;
    bool IsGrid = true;
    QList<Resources::CollageImageItem> Photos;
    // The aspect categories of the packaged layouts, and the layouts of the
    // one chosen, drawn with the user's photos (grid collages only).
    QList<std::shared_ptr<Resources::Category>> ListCollageCategoryes;
    QList<std::shared_ptr<Resources::Detail>> ListCollageDetails;

    MyGrid* myGrid = nullptr;
    Platform::ToolCanvas* canvas = nullptr;
    // The banner columns beside the canvas on wide windows.
    SideAdSections* adSections = nullptr;
    QWidget* LayoutPanel = nullptr;
    QListWidget* collagecategoryView = nullptr;
    QListWidget* collageListView = nullptr;
    QWidget* SliderPanel = nullptr;
    QWidget* ColorPanel = nullptr;
    QWidget* settingsGrid = nullptr;
    Controls::SliderControl* RadiusSlider = nullptr;
    Controls::SliderControl* BorderSlider = nullptr;
    Controls::ColorsListControl* ColorList = nullptr;
    // The background pictures: the packaged and installed patterns.
    QWidget* PatternList = nullptr;
    Controls::PatternControl* backList = nullptr;
    QPushButton* border1 = nullptr;
    QPushButton* border = nullptr;
    QPushButton* ColorRadioButton = nullptr;
    QPushButton* pattern = nullptr;
    QPushButton* collage_rotate = nullptr;
    QPushButton* collage_mirror = nullptr;
    QPushButton* collage_delete = nullptr;
    QPushButton* collage_shuffle = nullptr;
    QPushButton* collage_close = nullptr;
    QPushButton* collage_done = nullptr;

    void onClickLayout();
    void onClickBorder();
    void onClickColor();
    void onClickPattern();
    void ChangeColor(QColor color);
    // A pattern picked for the background; no file puts back plain white.
    void ShowResult(const QString& file);
    void collage_shuffle_Click();
    void collage_delete_Click();
    void CollagePointerRelease();
    // A tap beside the collage: no cell stays selected.
    void Rectangle_Tapped();

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void OnActivate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    void FitCanvas();
    void EnableCommands(bool enabled);
    QCoro::Task<void> CollageEditor_Loaded();
    void SetImagesForCollageDetails();
    void ShowLayouts();
    void collagecategoryView_SelectionChanged(int row);
    void ListView_ItemClick_1(int row);

    bool m_isnotfirst = false;
    bool m_tapBeside = false;
    QPointF m_tapStart;
};

} // namespace Quorbel::Editor::Collage
