#pragma once

#include "controls/colors/Color.h"
#include "editor/core/EditorComponent.h"
#include "editor/toolpages/ShapeHandover.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Platform {
class Slider;
}

namespace Quorbel::ColorPicker {
class ColorPickerDialog;
}

namespace Quorbel::Editor {

class ShapeBorder;

// Where the outlined shape is shown, fitted to the panel.
class ShapeBorderPanel final : public QWidget {
    Q_OBJECT

public:
    ShapeBorderPanel(ShapeBorder& page, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ShapeBorder& m_page;
};

// The second step of the shape crop: the shape handed over by the shape crop
// page (read from the pipe named in "Path", filled from SourceImageFile)
// gets an outline of the same shape in a chosen colour and width. Done
// renders the result at the picture's pixel size into a PNG sticker for the
// editor; Save to my stickers uploads it and stays; Close goes back to the
// shape crop page with the shape chosen.
class ShapeBorder : public EditorComponent {
    Q_OBJECT

public:
    static constexpr double FitMargin = 100;
    static constexpr int ImageMinSize = 10;
    static constexpr double FirstBorder = 10;

    explicit ShapeBorder(QWidget* parent = nullptr);
    ~ShapeBorder() override;

    // Name of the pipe that holds the shape; and its path data.
    QString Path;
    QString PData;

    void ContentPanel_SizeChanged(QSizeF size);
    void SetBorder();
    void Slider_ValueChanged(double value);
    void Button_Click();
    void picColor_ColorChanged(ColorPicker::Color color);
    QCoro::Task<void> Done();
    QCoro::Task<void> SaveToClipart();
    QCoro::Task<bool> Close() override;

    // The result as Done and Save to my stickers write it.
    QImage Render() const;
    // Paints the outlined shape at `factor` times its shown size about centre.
    void PaintShape(QPainter& painter, QPointF centre, double factor) const;
    // The shown size of what is rendered: the shape and its outline.
    QSizeF NaturalSize() const;

    bool IsReady() const { return !m_picture.isNull() && !m_outline.isEmpty(); }
    double k = 1.0;
    double borderthikness = 0;
    QColor BorderColor() const { return m_borderColor; }
    QSizeF PathSize() const { return {pathWidth, pathHeight}; }
    const ShapeHandover& Shape() const { return m_shape; }

    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

    QWidget* LayoutRoot = nullptr;
    ShapeBorderPanel* ContentPanel = nullptr;
    QLabel* OuterText = nullptr;
    Platform::Slider* OuterSliyder = nullptr;
    QPushButton* ColorButton = nullptr;
    QWidget* FillColor = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* ClipartSave = nullptr;
    QPushButton* DoneButton = nullptr;
    // Shown over the shape while it is saved to the user's stickers.
    LoadingControl* load = nullptr;
    ColorPicker::ColorPickerDialog* Picker() const { return m_picker; }

protected:
    void LoadState(LoadStateEventArgs& e) override;

private:
    void InitializeComponent();
    QCoro::Task<void> initialize();
    void ShowSwatch();

    ShapeHandover m_shape;
    QImage m_picture;
    QPainterPath m_outline;
    QColor m_borderColor = Qt::white;
    double pathWidth = 0;
    double pathHeight = 0;
    ColorPicker::ColorPickerDialog* m_picker = nullptr;
};

} // namespace Quorbel::Editor
