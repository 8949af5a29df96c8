#pragma once

#include <QWidget>

class QLabel;

namespace Quorbel::Import {

struct CanvasSizeItem;

// The aspect box of a size preset, drawn turned by Angle degrees.
class CanvasPreviewBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Angle READ Angle WRITE SetAngle)

public:
    explicit CanvasPreviewBox(QWidget* parent = nullptr);
    double Angle() const { return m_angle; }
    void SetAngle(double angle);
    void SetBoxSize(QSizeF size);
    QSizeF BoxSize() const { return m_box; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_angle = 0;
    QSizeF m_box;
};

// One size preset in the list: the aspect box, the size text, the ratio text.
class CanvasSizeTile : public QWidget {
    Q_OBJECT

public:
    explicit CanvasSizeTile(const CanvasSizeItem& item, QWidget* parent = nullptr);

    // Both texts in the selection colour, or back in their own.
    void SetSelected(bool selected);
    void ShowTexts(const CanvasSizeItem& item);

    CanvasPreviewBox* Preview;
    QLabel* SizeText;
    QLabel* RatioText;
};

} // namespace Quorbel::Import
