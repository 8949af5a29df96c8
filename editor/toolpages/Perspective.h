#pragma once

#include "editor/core/EditorComponent.h"
#include "editor/toolpages/ManipulationItem.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/ManipulationEventArgs.h"
#include "platform/ui/PlaneProjection.h"

#include <QImage>
#include <QPen>
#include <QTransform>

#include <memory>

class QGraphicsRectItem;
class QPushButton;
class QRadioButton;

namespace Quorbel {
namespace Controls {
class CicleSlider;
}
namespace Platform {
class ToolCanvas;
}
} // namespace Quorbel

namespace Quorbel::Editor {

class CanvasToolLayout;

// The picture element: the decoded picture stretched over its rectangle,
// which CorectImage may make larger than the picture. The screen draws a
// copy no larger than it needs.
class PerspectiveImage final : public ManipulationItem {
public:
    PerspectiveImage() : ManipulationItem(QStringLiteral("Image")) { setPen(Qt::NoPen); }
    QImage Preview;

protected:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

// The perspective tool: the picture, at its own pixel size inside a frame of
// the same size, is tilted about its horizontal or vertical axis, hinged on
// one edge. When a gesture on the picture ends the tilted picture is enlarged
// and shifted to cover the frame again. Done paints the framed result at the
// picture's pixel size, through the same projection the screen shows.
class Perspective : public EditorComponent {
    Q_OBJECT

public:
    explicit Perspective(QWidget* parent = nullptr);
    ~Perspective() override;

    QCoro::Task<bool> Save() override;

    double scale() const { return m_scale; }
    double OldRotationX() const { return m_oldRotationX; }
    double OldRotationY() const { return m_oldRotationY; }
    const QString& Relativ_k() const { return m_relativK; }
    bool IsPictureLoaded() const { return !bmp.isNull(); }
    // Where the picture lies in the frame's coordinates (picture pixels): the
    // one placement that both the screen and the saved file use.
    QTransform ImageTransform() const;
    // The picture element's size, larger than the picture once enlarged.
    QSizeF ImageSize() const;

    void RadioButton_Checked_1(QRadioButton* sender);
    void RotateSlider_OnValueChanging(double value);
    void ImagePanel_OnManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e);
    void LayotRoot_OnManipulationCompleted();
    void LayotRoot_SizeChanged();
    void CorectImage();

    // The framed result, painted at the picture's pixel size.
    QImage RenderResult() const;

    QWidget* LayotRoot = nullptr;
    QGraphicsRectItem* ImageParamsGrid = nullptr;
    Controls::CicleSlider* RotateSlider = nullptr;
    QWidget* BottomGrid = nullptr;
    QWidget* RBGrid = nullptr;
    QRadioButton* VerticalRBTN = nullptr;
    QRadioButton* HorizontalRBTN = nullptr;
    QPushButton* editor_close = nullptr;
    QPushButton* Done = nullptr;
    Platform::CompositeTransform ComposTransform;
    QGraphicsRectItem* gr = nullptr;
    QGraphicsRectItem* Border = nullptr;
    Platform::CompositeTransform CTBorder;
    PerspectiveImage* Image = nullptr;
    Platform::PlaneProjection PPImage;
    Platform::CompositeTransform CTImage;
    Platform::ToolCanvas* Canvas = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    QCoro::Task<void> LoadPictureAsync();
    void PlaceImage();
    void SetImageSize(double width, double height);

    std::unique_ptr<CanvasToolLayout> m_frame;
    double m_scale = 1;
    QImage bmp;
    QString m_relativK = QStringLiteral("x");
    double width = 0;
    double height = 0;
    double m_oldRotationX = 0;
    double m_oldRotationY = 0;
};

} // namespace Quorbel::Editor
