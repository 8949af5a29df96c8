#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>

class QListView;
class QPushButton;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
} // namespace LumetraC

namespace Quorbel::ColorPicker {
class ColorPickerDialog;
}

namespace Quorbel::Draw {

class DrawLayer;
class LayerCollection;

// The drawing page's layer panel: the list of layers (row 0 on top) with
// their pictures and visibility marks, and the commands that add, remove,
// copy, merge and fill layers. It changes the collection and the engine
// together, keeps the page's stroke layer on top of the engine, and keeps
// between one and seven layers.
class MultyLayerControl : public QWidget {
    Q_OBJECT

public:
    static constexpr int MaxLayers = 7;

    explicit MultyLayerControl(QWidget* parent = nullptr);
    ~MultyLayerControl() override;

    // Shows the page's collection with its first row selected.
    void SetCollection(LayerCollection* collection);
    LayerCollection* LayerCellControls() const { return m_collection; }
    std::shared_ptr<DrawLayer> GetSelectedLayer() const;
    void SelectRow(int row);

    // Set by the page.
    std::shared_ptr<LumetraC::DrawEngine> DrawEngine;
    std::shared_ptr<LumetraC::DrawingContext> CanvasDrawingContext;
    std::shared_ptr<DrawLayer> MainDrawLayer;
    QColor color = Qt::black;

    // Takes the stroke layer out of the engine and puts it back on top.
    void ResetMainLayerInEngine();

    void AddLayerButton_OnClick();
    void RemoveLayerButton_OnClick();
    QCoro::Task<void> CloneLayerButton_OnClick();
    void MergeLayersButton_OnClick();
    void ChangeVisibility(int row);
    void ColorButton_Click();
    // Fills the selected layer with the colour.
    void FillSelectedLayer(const QColor& fill);

    QPushButton* SaveButton;
    QPushButton* ColorButton;
    QPushButton* AddLayerButton;
    QPushButton* RemoveLayerButton;
    QPushButton* CloneLayerButton;
    QPushButton* MergeLayersButton;
    QListView* LayerList;
    ColorPicker::ColorPickerDialog* colorPickerPopupDialog;

signals:
    void SaveRequested();
    // A layer could not be copied; the message is for the user.
    void Failed(const QString& message);

private:
    void LayerList_OnSelectionChanged();
    void SetDragging(bool dragging);
    void Draw();
    void Refresh(DrawLayer& layer);
    void RemoveAt(int row);
    int SelectedRow() const;

    QPointer<LayerCollection> m_collection;
};

} // namespace Quorbel::Draw
