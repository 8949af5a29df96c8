#pragma once

#include "composition/draw/brush/BrushController.h"
#include "composition/draw/brush/BrushParameters.h"

#include <QWidget>

#include <memory>

class QListWidget;
class QPushButton;

namespace LumetraC {
class DrawingContext;
}

namespace Quorbel::Draw::Brush {

class TitledSliderControl;

// The drawing page's brush chooser: the catalogue's brushes in a list and
// sliders for the selected brush's edited values. OK commits every brush's
// edits, makes the chosen brush current and loads its stamp; Close, or a
// click on the dimmed background around the panel, drops the edits and
// goes back to the brush chosen before.
class BrushSelectControl : public QWidget {
    Q_OBJECT

public:
    explicit BrushSelectControl(QWidget* parent = nullptr);
    ~BrushSelectControl() override;

    BrushController& Controller() { return m_controller; }

    // Stored in steps of a half: twice the value truncated, halved.
    float Krotation() const { return m_krotation; }
    void SetKrotation(float value);

    const std::shared_ptr<DrawBrush>& CurrentDrawBrush() const { return m_current; }
    // Makes the brush current here and for the page's strokes.
    void LoadBrush(std::shared_ptr<DrawBrush> brush);

    // The values the sliders show: the selected brush's edited ones.
    BrushParameters GnerateXamlBinding() const;
    int CurrentSelectedIndex = 0;

    // Stamps are decoded on the page's context: a stamp asked for before the
    // page hands it over is loaded when it arrives.
    const std::shared_ptr<LumetraC::DrawingContext>& CanvasDrawingContext() const { return m_context; }
    void SetCanvasDrawingContext(std::shared_ptr<LumetraC::DrawingContext> context);

    void SelectBrushGrid_Loaded();
    void OkButton_Click();
    void Cancel();

    QWidget* SelectBrushGrid;
    QListWidget* BrushesListView;
    TitledSliderControl* SizeSlider;
    TitledSliderControl* OpacitySlider;
    TitledSliderControl* SpacingSlider;
    TitledSliderControl* AngleSlider;
    QPushButton* OkButtin;
    QPushButton* CloseButton;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BrushesListView_SelectionChanged();
    void ShowValues();
    void Edit(const std::function<void(BrushParameters&)>& change);
    void LoadStampTexture();

    BrushController m_controller;
    float m_krotation = 1;
    std::shared_ptr<DrawBrush> m_current;
    std::shared_ptr<LumetraC::DrawingContext> m_context;
    bool m_stampPending = false;
};

} // namespace Quorbel::Draw::Brush
