#pragma once

#include "platform/ui/Path.h"

namespace Quorbel::Svg {

// One path of an SVG drawing: a path shape that also keeps the outline's
// caps and join and its own opacity (0..1).
class SvgPathElement final : public Platform::Path {
    Q_OBJECT

public:
    explicit SvgPathElement(QWidget* parent = nullptr);

    QString StringData() const { return m_stringData; }
    // Throws SvgFormatError for path data that does not read.
    void SetStringData(const QString& data);

    Qt::PenCapStyle LineCap() const { return m_cap; }
    void SetLineCap(Qt::PenCapStyle cap);
    Qt::PenJoinStyle LineJoin() const { return m_join; }
    void SetLineJoin(Qt::PenJoinStyle join);
    double Opacity() const { return m_opacity; }
    void SetOpacity(double opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_stringData;
    Qt::PenCapStyle m_cap = Qt::FlatCap;
    Qt::PenJoinStyle m_join = Qt::MiterJoin;
    double m_opacity = 1;
};

} // namespace Quorbel::Svg
