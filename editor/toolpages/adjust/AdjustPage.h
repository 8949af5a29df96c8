#pragma once

#include "editor/canvas/PointerRecords.h"
#include "editor/core/EditorComponent.h"
#include "editor/toolpages/adjust/AdjustCategory.h"
#include "editor/toolpages/adjust/ColorInfo.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/CompositionTarget.h"

#include <QMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QPushButton;
class QRadioButton;

namespace LumetraC {
class ColorBrush;
class DrawEngine;
class DrawingContext;
class Layer;
class SwapChainPanel;
class SwapChainPresenter;
} // namespace LumetraC

namespace Quorbel {
class LoadingControl;
namespace Controls {
class SliderControl;
}
namespace Lumetra {
class UImage;
}
namespace Platform {
class Slider;
struct PointerRoutedEventArgs;
} // namespace Platform
} // namespace Quorbel

namespace Quorbel::Editor {

// The adjust tool: thirteen tone values of the whole picture, applied live by
// the drawing engine's colour brush, with an undo and redo history of its own.
// From its Structure options it hands the adjusted picture to the curves and
// tilt-shift tools through its own pipe and carries on from their result.
//
// The frame builds the page anew when it comes back from one of those tools,
// so everything the user had here (the picture it was opened with, the
// opening parameters, the tone values and the history) travels in the page
// state and the new page carries on as the old one would have.
class AdjustPage : public EditorComponent {
    Q_OBJECT

public:
    explicit AdjustPage(QWidget* parent = nullptr);
    ~AdjustPage() override;

    // One tone option with a slider: title, range and the tag of its value.
    struct ToneOption;

    static inline const QString PipeName = QStringLiteral("open TiltShift and curve pipe");
    // Reports a picture that cannot be opened; the default shows the error
    // popup. Replaceable where there is no root grid.
    static inline std::function<void(QString)> ShowError;

    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;
    void CompositionTarget_Rendering() override;
    void Destruct();

    // --- tone options, history, categories (the buttons' handlers) ---
    QCoro::Task<void> SharpenBtn_Checked(QRadioButton* sender);
    QCoro::Task<void> VignetteBtn_Checked(QRadioButton* sender);
    QCoro::Task<void> BlurBtn_Checked(QRadioButton* sender);
    QCoro::Task<void> ShadowsBtn_Checked(QRadioButton* sender);
    QCoro::Task<void> HighlighteBtn_Checked(QRadioButton* sender);
    QCoro::Task<void> ContrastBtn_Checked(QRadioButton* sender);
    QCoro::Task<void> BrightnessBtn_Checked(QRadioButton* sender);
    QCoro::Task<void> ColorizedBtn_Checked(QRadioButton* sender);
    QCoro::Task<void> HueBtn_Checked(QRadioButton* sender);
    QCoro::Task<void> TemperatureBtn_Checked(QRadioButton* sender);
    QCoro::Task<void> SaturationBtn_Checked(QRadioButton* sender);
    QCoro::Task<void> bwBtn_Checked(QRadioButton* sender);
    QCoro::Task<void> CurvesBtn_Checked(QRadioButton* sender);
    QCoro::Task<void> TiltshiftBtn_Checked(QRadioButton* sender);

    void BrightnessSlider_ManipulationStarted(Platform::Slider* sender);
    void BrightnessSlider_ManipulationDelta(QObject* sender);
    void BrightnessSlider_ManipulationCompleted(QObject* sender);
    void BrightnessSlider_Tapped(QObject* sender);

    QCoro::Task<void> SaveOnHistory(QObject* sender);
    void UndoEditorButton_OnClick();
    void RedoEditorButton_OnClick();
    void SetState(const ColorInfo& entry);

    void ChangeOption_click(QPushButton* sender);
    QCoro::Task<void> SetCategory();
    QCoro::Task<void> SelectDefaultFiltr();
    void RefreshButton_Click();
    QCoro::Task<void> UpdateUImage();

    // The size the preview is drawn at: the picture fitted into the area's
    // device pixels, never larger than the picture.
    static QSize PreviewSize(QSize picture, QSizeF area, double pixelRatio);
    QSize PreviewPixelSize() const { return m_previewSize; }

    void SetSwapChainSize();
    void SwpAreaGrid_SizeChanged();
    void AdjustPage_SizeChanged();

    // Checks an option as a user would and waits until its handler is done
    // (its history step may wait for the black-and-white question).
    QCoro::Task<void> SelectOption(QRadioButton* button);

    // --- state ---
    const std::shared_ptr<LumetraC::ColorBrushInfo>& brushInfo() const { return m_brushInfo; }
    AdjustCategory Category = AdjustCategory::Color;
    QString SelectedItem;
    // Starting values in percent given by the opener ("Contrast", "Brightness").
    QMap<QString, double> DefoultParams;
    std::vector<ColorInfo> Undo_RedoList;
    int selecteIndex = -1;
    bool IsGray() const { return m_isGray; }
    bool isUndoOrRedoChacked = false;
    std::optional<IO::WFile> originsource;
    const IO::Pipe<IO::WFile> pipe{PipeName};
    // Set up and showing the picture.
    bool IsReady() const { return m_ready; }
    // The layer the brush paints; its texture is what is drawn.
    const std::shared_ptr<LumetraC::Layer>& ColorImage() const { return colorImage; }
    float layerWidth = 0;
    float layerHeight = 0;
    double scaleX = 1;
    double width = 0;
    double height = 0;

    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

    // --- elements ---
    QWidget* panel = nullptr;
    QWidget* SwpAreaGrid = nullptr;
    QWidget* DoneClose = nullptr;
    QWidget* ControlSliderGrid = nullptr;
    QFrame* adSectionRight = nullptr;
    QFrame* adSectionLeft = nullptr;
    QWidget* ColorPannel = nullptr;
    QWidget* LightnessPannel = nullptr;
    QWidget* StructurePannel = nullptr;
    QRadioButton* SharpenBtn = nullptr;
    QRadioButton* VignetteBtn = nullptr;
    QRadioButton* CurvesBtn = nullptr;
    QRadioButton* TiltshiftBtn = nullptr;
    QRadioButton* BlurBtn = nullptr;
    QRadioButton* ShadowsBtn = nullptr;
    QRadioButton* HighlightBtn = nullptr;
    QRadioButton* ContrastBtn = nullptr;
    QRadioButton* BrightnessBtn = nullptr;
    QRadioButton* colorizeBtn = nullptr;
    QRadioButton* HueBtn = nullptr;
    QRadioButton* TemperatureBtn = nullptr;
    QRadioButton* bwBtn = nullptr;
    QRadioButton* SaturationBtn = nullptr;
    Controls::SliderControl* slider = nullptr;
    Controls::SliderControl* slider_1 = nullptr;
    QPushButton* structureButton = nullptr;
    QPushButton* LightButton = nullptr;
    QPushButton* ColorButton = nullptr;
    QPushButton* UndoEditorButton = nullptr;
    QPushButton* RedoEditorButton = nullptr;
    QPushButton* RefreshButton = nullptr;
    QPushButton* editor_close = nullptr;
    QPushButton* done = nullptr;
    QWidget* swpParentGrid = nullptr;
    Platform::CompositeTransform SwapChainParentGridTransform;
    LumetraC::SwapChainPanel* SwapChain = nullptr;
    LoadingControl* loading = nullptr;

    PointerRecords pointers;
    void swpParentGrid_PointerPressed(Platform::PointerRoutedEventArgs& e);
    void swpParentGrid_PointerMoved(Platform::PointerRoutedEventArgs& e);
    void swpParentGrid_PointerReleased(Platform::PointerRoutedEventArgs& e);
    // Places swpParentGrid from its fitted place and the zoom transform.
    void PlaceParentGrid();

protected:
    void OnActivate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    QWidget* MakeOptionPanel(std::initializer_list<QRadioButton*> buttons);
    QRadioButton* MakeOption(const QString& name, const QString& text);
    QCoro::Task<void> PrepearObjects();
    QCoro::Task<void> ShowToneOption(QRadioButton* sender, const ToneOption& option);
    // Shows the slider of an option with the current values, recording nothing.
    void ConfigureSlider(const ToneOption& option);
    void ConfigureSliderFor(QRadioButton* button);
    QCoro::Task<void> RunOptionHandler(QRadioButton* button);
    // A new brush on the current values, painted at the next frame.
    void AddBrushAndTouch();
    // A new brush on the current values, drawn now.
    void ApplyBrushNow();
    QCoro::Task<void> OpenComponent(QString pageType);
    // The picture with the current values at full size, as a PNG file.
    QCoro::Task<IO::WFile> RenderToFile();
    // Back from curves or tilt-shift without a result: the panels, option
    // and buttons as they were, the history untouched.
    void RestoreView();
    void UpdateHistoryButtons();
    // Reset takes input only while the values or the picture differ from
    // those the page opened with.
    void UpdateResetButton();
    void ShowCategory();
    QRadioButton* OptionNamed(const QString& objectName) const;
    void SetSliderQuietly(Platform::Slider* target, double min, double max, double value, const QString& tag);
    void ReportUnopenable(const QString& reason);
    // Takes a newly loaded picture: its size, and the preview made from it.
    void SetPictures(const QImage& full);
    void ShowPreview();

    std::shared_ptr<LumetraC::DrawingContext> drawingContext;
    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::Layer> colorImage;
    std::unique_ptr<Lumetra::UImage> currentUImage;
    std::unique_ptr<Lumetra::UImage> currentBrushUImage;
    std::shared_ptr<LumetraC::ColorBrushInfo> m_brushInfo;
    std::shared_ptr<LumetraC::ColorBrush> colorBrush;
    std::shared_ptr<LumetraC::SwapChainPresenter> swpPresenter;
    Platform::RenderingSubscription m_rendering;
    bool letRender = false;
    bool addBrush = false;
    bool m_isGray = false;
    bool m_ready = false;
    bool m_settingSliders = false;
    // Restored from the page state: the history to carry on with.
    bool m_restoredHistory = false;
    QRect m_fittedGrid;
    QImage m_fullPicture;
    QSize m_previewSize;
};

} // namespace Quorbel::Editor
