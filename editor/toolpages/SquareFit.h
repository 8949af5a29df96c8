#pragma once

#include "core/files/WFile.h"
#include "editor/core/EditorComponent.h"
#include "platform/ui/CompositionTarget.h"

#include <QColor>
#include <QPointer>
#include <QRectF>

#include <memory>

class QGraphicsRectItem;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace LumetraC {
class BlurBrush;
class DrawEngine;
class DrawingContext;
class Layer;
class SwapChainPanel;
class SwapChainPresenter;
class XUImage;
} // namespace LumetraC

namespace Quorbel {
class LoadingControl;
namespace ColorPicker {
struct Color;
}
} // namespace Quorbel

namespace Quorbel::Lumetra {
class UImage;
}

namespace Quorbel::Controls {
class ColorsListControl;
class PatternControl;
class SliderControl;
} // namespace Quorbel::Controls

namespace Quorbel::Platform {
class ToolCanvas;
}

namespace Quorbel::Editor {

class SideAdSections;
class Sprite;

// The square-fit tool: the whole picture, uncut, on a square canvas whose
// side S is the picture's longer side; the rest of the square shows a
// background, by default an enlarged blurred copy of the picture (or of
// another photo the user picks), else a plain colour or a pattern. The picture is a movable, scalable, turnable item over the
// background. The engine draws, bottom to top, the background layer (sized
// to cover the square, centred on it), a square mask that cuts everything to
// the canvas, and the item's layer. On screen the surface is S × S picture
// pixels, reduced to at most 1600 on a side, and only its on-screen scale
// follows the window; Done lays the layers out again in picture pixels and
// renders the square at full size.
//
// The engine draws after a change (the item, the blur, the background), at
// most once a frame, never when nothing changed.
class SquareFit : public EditorComponent {
    Q_OBJECT

public:
    explicit SquareFit(QWidget* parent = nullptr);
    ~SquareFit() override;

    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;
    void CompositionTarget_Rendering() override;

    QCoro::Task<void> PrepearObjects();
    void SetSwapChainSize();
    void SetSpriteDefaultSize();

    // The rectangle the background layer takes for a picture of that size
    // on a square of side `side`: its shorter side is the square's, and it
    // is centred on the square (its top-left corner is its translation).
    static QRectF BackgroundCover(QSizeF picture, double side);

    // The background modes and their controls.
    void onClickBlur();
    void onClickColor();
    void ColorsList_ColorChanged(const ColorPicker::Color& color);
    void slider_ManipulationDelta();
    void onReset();
    void onClickPattern();
    // A pattern picked in the list: the background, unblurred.
    void ShowResult(IO::WFile file);
    // Opens the photo chooser for the blurred background.
    void ChangeBackImage();
    // Takes the photo the chooser left in OpenAddPhotoPipe, if any, within
    // the editing size limit, as the blurred background.
    QCoro::Task<void> ListenPhotoChange();
    // Reloads the background from file with that blur; true when it is in
    // place. A newer request overtakes an older one still loading; one that
    // fails keeps the old background.
    QCoro::Task<bool> SetBackgroundImage(IO::WFile file, double blur);

    // Where the chooser hands the picked background photo.
    static IO::Pipe<IO::WFile> OpenAddPhotoPipe();

    bool IsSetUp() const { return letRender; }
    bool IsDrawPending() const { return drawPending; }
    double SquareEdge() const { return squareEdge; }
    double SurfaceScale() const { return surfaceScale; }
    double Scale() const { return scale; }
    double CurrentBlur() const { return currentBlur; }
    QColor SelectedColor() const { return selectedColor; }
    const IO::WFile& BlurFile() const { return CurrentBlurFile; }
    const IO::WFile& SelectedPattern() const { return selectedPattern; }
    // The size of the picture the background shows.
    QSize BackgroundPictureSize() const;
    const std::shared_ptr<LumetraC::Layer>& ImageLayer() const { return imageLayer; }
    const std::shared_ptr<LumetraC::Layer>& CropLayer() const { return cropLayer; }
    const std::shared_ptr<LumetraC::BlurBrush>& Brush() const { return blurBrush; }
    const std::shared_ptr<LumetraC::DrawEngine>& Engine() const { return drawEngine; }
    Sprite* SourceSprite() const { return sourceSprite; }

    // The elements.
    SideAdSections* adSections = nullptr;
    Platform::ToolCanvas* ImageAreaGrid = nullptr;
    QGraphicsRectItem* SwapChainParentGrid = nullptr;
    LumetraC::SwapChainPanel* MainSwapChain = nullptr;
    QRadioButton* blur = nullptr;
    QRadioButton* color = nullptr;
    QRadioButton* pattern = nullptr;
    QWidget* BlurPanel = nullptr;
    QWidget* ColorList = nullptr;
    QWidget* PatternList = nullptr;
    Controls::PatternControl* backList = nullptr;
    QPushButton* change_back_image = nullptr;
    Controls::ColorsListControl* ColorsList = nullptr;
    QLabel* ColorRes = nullptr;
    QLabel* tb = nullptr;
    Controls::SliderControl* slider = nullptr;
    QPushButton* ExitBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* ResetBtn = nullptr;
    LoadingControl* load = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    QCoro::Task<void> LoadStateAsync();
    void ShowPanel(QWidget* panel);
    void FillWithColor();
    void SetBackgroundButtonsEnabled(bool enabled);
    void Changed() { drawPending = true; }
    void PlaceParentGrid();
    void SourceSprite_ManipulationCompleted();
    void FindDominantColors();
    QCoro::Task<bool> ApplyBackground(int request, IO::WFile file, double blur);
    // The background layer's texture and brush for the screen, from blurImage.
    void UseScreenBackground(double blur);
    // The mask, the background and the item laid out on a surface of k
    // surface pixels per picture pixel.
    void LayOutSurface(double k);

    std::shared_ptr<LumetraC::DrawingContext> context;
    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::SwapChainPresenter> swapChainPresenter;
    // The background picture at full size, and the reduced copy the screen
    // blurs with the texture it blurs into.
    std::unique_ptr<Lumetra::UImage> blurImage;
    std::shared_ptr<LumetraC::XUImage> screenSource;
    std::shared_ptr<LumetraC::XUImage> screenTarget;
    std::unique_ptr<Lumetra::UImage> cropImage;
    std::unique_ptr<Lumetra::UImage> dynImage;
    std::shared_ptr<LumetraC::Layer> imageLayer;
    std::shared_ptr<LumetraC::Layer> cropLayer;
    std::shared_ptr<LumetraC::BlurBrush> blurBrush;
    Sprite* sourceSprite = nullptr; // owned by the canvas's scene

    IO::WFile CurrentBlurFile;
    IO::WFile selectedPattern;
    // The origin of the picked background photo, which the result carries too.
    QString RWKSource;
    double currentBlur = 10;
    QColor selectedColor = Qt::white;
    bool isReseted = false;
    int backgroundRequest = 0;

    double squareEdge = 0;
    // Surface pixels per picture pixel on screen; Done draws at 1.
    double surfaceScale = 1;
    double scale = 1;
    float layerWidth = 0;
    float layerHeight = 0;
    double width = 0;
    double height = 0;
    double tx = 0;
    double ty = 0;
    bool letRender = false;
    bool drawPending = false;
    Platform::RenderingSubscription m_rendering;
};

} // namespace Quorbel::Editor
