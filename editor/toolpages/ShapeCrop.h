#pragma once

#include "resources/DetailArgs.h"
#include "core/pipes/Pipe.h"
#include "editor/core/EditorComponent.h"
#include "editor/toolpages/ShapeHandover.h"

#include <QImage>
#include <QPainterPath>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QPushButton;

namespace Quorbel::Editor {

class ShapeCrop;
class SideAdSections;

// The area the shape window lies in: the picture, dimmed, and the window
// filled with the picture. Drags on it go to the surface around it.
class ShapeCropCanvas final : public QWidget {
    Q_OBJECT

public:
    ShapeCropCanvas(ShapeCrop& page, QWidget* parent);
    // The window's outer corner (the handle's place) in the canvas's coordinates.
    QPointF HandleCentre() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShapeCrop& m_page;
};

// The window's corner handle: dragging it resizes the window, and past the
// window's other side mirrors it. It lies on the drag surface, above the
// canvas, so that it shows whole where the window meets the picture's edge.
class ShapeCropHandle final : public QWidget {
    Q_OBJECT

public:
    static constexpr int Size = 28;
    ShapeCropHandle(ShapeCrop& page, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    ShapeCrop& m_page;
};

// The drag surface around the canvas: dragging anywhere on it moves the window.
class ShapeCropPanel final : public QWidget {
    Q_OBJECT

public:
    ShapeCropPanel(ShapeCrop& page, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    ShapeCrop& m_page;
    QPointF m_last;
};

// The first step of cutting the picture to a shape: the user picks one of the
// outlines, moves the shape window over the picture and resizes or mirrors
// it with its corner handle. Done hands the window, in picture pixels, to
// the border page through a pipe named in its "Path" parameter; the clip-art
// button opens the clip-art chooser, whose answer opens the clip-art crop page.
class ShapeCrop : public EditorComponent {
    Q_OBJECT

public:
    // Where the window's placement is kept, as the view's transforms hold it.
    struct CompositeTransform {
        double TranslateX = 0;
        double TranslateY = 0;
        double ScaleX = 1;
        double ScaleY = 1;
    };
    struct Vector {
        double X = 0;
        double Y = 0;
    };

    static inline const QString ClipartPipeName = QStringLiteral("CategoryMenuPagePipe");
    static inline const QString ClipartArgsPipeName = QStringLiteral("ClipartReturnPipe Args");
    static inline const QString HandoverPipeName = QStringLiteral("ShapeCrop Path");
    static constexpr double FirstShare = 0.45;
    // Room between the drag surface's edge and the picture.
    static constexpr int PanelMargin = 24;

    explicit ShapeCrop(QWidget* parent = nullptr);
    ~ShapeCrop() override;

    // The outlines, in the order of the buttons.
    QStringList Shapes;
    // Path data of the chosen outline; a "PData" parameter chooses it.
    QString PData;
    // Name of the pipe the shape came back in from the border page, if any.
    QString Path;

    void v_Checked(int index);
    // The picture's shown size changed from `previous` to `size`.
    void img_SizeChanged(QSizeF size, QSizeF previous);
    void MainPage_ManipulationDelta(QPointF delta);
    // A drag of the handle, `offset` from the handle's centre in the window's
    // own (mirrored) frame.
    void Ellipse_ManipulationDelta(QPointF offset);
    void CorrectTranslate();
    void ClipartCrop_OnClick();
    void ListenClipartPipe();
    void done_Click_1();

    // The window in picture pixels, as Done hands it over.
    ShapeHandover Handover() const;
    int CheckedIndex() const;
    bool IsPictureLoaded() const { return !EditorBitmapImage.isNull(); }
    const QImage& Picture() const { return EditorBitmapImage; }
    const QPainterPath& Outline() const { return m_outline; }

    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

    // The view's transforms and sizes.
    Vector sct{1, 1};
    CompositeTransform tt1;
    Vector tt2;
    double grWidth = 0;
    double grHeight = 0;
    double grMinWidth = 20;
    double grMinHeight = 20;
    bool isfirst = true;

    QWidget* LayoutRoot = nullptr;
    QWidget* BottomGrid = nullptr;
    ShapeCropPanel* ContentPanel = nullptr;
    SideAdSections* adSections = nullptr;
    ShapeCropCanvas* SapesGrid = nullptr;
    ShapeCropHandle* cursor = nullptr;
    QButtonGroup* buttons = nullptr;
    QPushButton* ExitBtn = nullptr;
    QPushButton* ClipartCrop = nullptr;
    QPushButton* done = nullptr;

    // The chooser's answer pipe, shared by name with the editor's own.
    IO::Pipe<Resources::DetailArgsPtr> ClipartReturnPipe{ClipartPipeName};

    void LayoutCanvas();

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void OnActivate() override;

private:
    void InitializeComponent();
    QCoro::Task<void> LoadPictureAsync();

    QImage EditorBitmapImage;
    QPainterPath m_outline;
    QSize m_shownSize{0, 0};
};

} // namespace Quorbel::Editor
