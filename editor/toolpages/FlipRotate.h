#pragma once

#include "editor/core/EditorComponent.h"
#include "editor/toolpages/FlipRotateTransform.h"

#include <QImage>
#include <QWidget>

class QPushButton;
class QVariantAnimation;

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Editor {

// The picture drawn with the page's animated turn and mirrors.
class FlipRotateCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit FlipRotateCanvas(QWidget* parent = nullptr) : QWidget(parent) {}
    QImage Picture;
    double Angle = 0;
    double ScaleX = 1;
    double ScaleY = 1;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The flip-and-rotate tool: quarter turns left and right and the two
// mirrors, animated on screen; Done hands the editor the picture computed
// from the turn count and the mirror flags.
class FlipRotate : public EditorComponent {
    Q_OBJECT

public:
    explicit FlipRotate(QWidget* parent = nullptr);
    ~FlipRotate() override;

    QCoro::Task<bool> Save() override;

    void mirror_horiz_Click();
    void mirror_vert_Click();
    void rotate_right_Click();
    void rotate_left_Click();
    void Mirror(bool b);
    void Rotating();

    // The state the result is made from.
    FlipRotateTransform State() const { return m_state; }
    const QImage& bmp() const { return m_bmp; }
    bool IsPictureLoaded() const { return !m_bmp.isNull(); }

    QWidget* LayoutRoot = nullptr;
    FlipRotateCanvas* gr = nullptr;
    QPushButton* MirrorHoriz = nullptr;
    QPushButton* MirrorVert = nullptr;
    QPushButton* RotateLeft = nullptr;
    QPushButton* RotateRight = nullptr;
    QPushButton* Done = nullptr;
    QPushButton* close = nullptr;
    LoadingControl* loading = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;

private:
    void InitializeComponent();
    QCoro::Task<void> LoadPictureAsync();

    FlipRotateTransform m_state;
    QImage m_bmp;
    QVariantAnimation* Rotatintg = nullptr;
    QVariantAnimation* MirorX = nullptr;
    QVariantAnimation* MirorY = nullptr;
};

} // namespace Quorbel::Editor
