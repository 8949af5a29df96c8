#pragma once

#include "resources/SvgBean.h"
#include "resources/SvgPaint.h"
#include "core/files/WFile.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace Quorbel::Svg {

class SvgPathElement;

// Shows an SVG file as one path element per path of the document, in
// document order on a transparent content grid, and tints it: FillColor and
// StrokeColor blend the chosen colour with each brush's colours from the
// file (70 % chosen, 30 % file), or replace them when AbsoluteColorsEnabled.
// Each tint starts again from the file's colours, so tints never pile up.
class Svg final : public QWidget {
    Q_OBJECT

public:
    explicit Svg(QWidget* parent = nullptr);
    // A path under "ms-appx:///" names a file of the app package.
    Svg(const QString& path, SVGFileType type, QWidget* parent = nullptr);
    Svg(IO::WFile file, SVGFileType type, QWidget* parent = nullptr);
    ~Svg() override;

    // The load started by the constructor: done when the file has been read
    // and drawn, or failed with the reader's or the file's error. A Bin type
    // reads nothing. Awaited once.
    QCoro::Task<void>& InitiazlieTask() { return m_load; }

    // Adds one path element per node of the bean. Throws SvgFormatError for a
    // node whose gradient the document lacks.
    Svg& Draw(const SvgBean& bean);
    static QBrush ToBrush(const GradientBean& gradient);

    const QList<SvgPathElement*>& Paths() const { return m_paths; }
    QWidget* Content() const { return m_content; }
    double currentWidth() const { return m_currentWidth; }
    double currentHeight() const { return m_currentHeight; }

    QColor FillColor() const { return m_fillColor; }
    void SetFillColor(const QColor& color);
    QColor StrokeColor() const { return m_strokeColor; }
    void SetStrokeColor(const QColor& color);
    bool AbsoluteColorsEnabled = false;

    // The file's colours behind a brush that Draw made; none for other brushes.
    std::optional<std::vector<quint32>> SourceColors(const QBrush& brush) const;

    static QColor CompositeColors(const QColor& first, const QColor& sec);
    QColor GetColor(const QColor& chosen, const QColor& source) const;

    QSize sizeHint() const override;

private:
    QCoro::Task<void> FileInitializer(IO::WFile file, SVGFileType type);
    void UpdateFillColors();
    void UpdateStrokeColors();
    struct MadeBrush {
        QBrush brush;
        std::vector<quint32> colors;
    };
    struct MadeBrushes {
        MadeBrush fill;
        MadeBrush stroke;
    };
    // Recolours a brush that Draw made and the path still shows; throws
    // std::logic_error("unknownBrush") for one that is neither a plain
    // colour nor a gradient.
    void UpdateColors(MadeBrush& made, const QColor& color);

    QWidget* m_content = nullptr;
    QList<SvgPathElement*> m_paths;
    // Brushes are values: each path's brushes are kept with the colours they
    // were made from, and a brush the path no longer shows is left alone.
    QHash<const SvgPathElement*, MadeBrushes> m_brushes;
    QColor m_fillColor = QColor(0, 0, 0, 0);
    QColor m_strokeColor = QColor(0, 0, 0, 0);
    double m_currentWidth = 0;
    double m_currentHeight = 0;
    QCoro::Task<void> m_load;
};

} // namespace Quorbel::Svg
