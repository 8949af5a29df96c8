/*
 * Turns a parsed SvgBean into one child widget per path and recolours those widgets later. A file
 * constructor starts the load, which opens and parses the file, stores the size and calls Draw.
 * Draw makes the brushes, hands them to the path and keeps copies in m_brushes beside the file's
 * colours. The tint setters compute new brushes from those colours and write them to both the
 * record and the path; the two must stay equal, or the next tint passes the path by.
 */
#include "resources/Svg.h"

#include "resources/Svg2BeanConverter.h"
#include "resources/SvgPathElement.h"
#include "resources/XAtrExt.h"

#include <QGradient>
#include <QPointer>

#include <stdexcept>

namespace Quorbel::Svg {
namespace {

QColor Opaque(quint32 rgb) { return XAtrExt::ToColor(rgb, 255); }

} // namespace

Svg::Svg(QWidget* parent) : QWidget(parent), m_content(new QWidget(this))
{
    m_content->setAttribute(Qt::WA_TranslucentBackground);
    m_content->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

Svg::Svg(const QString& path, SVGFileType type, QWidget* parent) : Svg(IO::WFile(path, QString()), type, parent) {}

Svg::Svg(IO::WFile file, SVGFileType type, QWidget* parent) : Svg(parent)
{
    // The coroutine starts running inside this constructor, so the content widget must exist by
    // now; the delegated constructor made it.
    m_load = FileInitializer(std::move(file), type);
}

Svg::~Svg()
{
    // The paths go while the brush records they leave are still here.
    delete m_content;
}

QCoro::Task<void> Svg::FileInitializer(IO::WFile file, SVGFileType type)
{
    if (type != SVGFileType::SVG)
        co_return;
    // The widget can be deleted while the file is being opened, so no member may be touched after
    // the await until this pointer has been checked.
    QPointer<Svg> self(this);
    const std::unique_ptr<QIODevice> stream = co_await file.OpenAsync();
    if (!self)
        co_return;
    SvgBean bean;
    Svg2BeanConverter().parseFile2Bean(*stream, bean);
    // Draw takes the size from these members and not from the bean, so they are set first.
    m_currentWidth = bean.currentWidth;
    m_currentHeight = bean.currentHeight;
    Draw(bean);
}

Svg& Svg::Draw(const SvgBean& bean)
{
    for (const auto& node : bean.nodeList) {
        const Paint& paint = *node->paint;
        MadeBrushes made;
        // A gradient reference wins over a plain fill. With no reference and fillNone set,
        // made.fill stays a NoBrush brush without colours, which the tinting and SourceColors test
        // for.
        if (node->shader != NodeBean::NoShader) {
            const auto gradient = bean.getShader(node->shader);
            if (!gradient) {
                throw SvgFormatError(
                    QStringLiteral("a path names the gradient \"%1\", which the file lacks").arg(node->shader).toStdString());
            }
            made.fill = {ToBrush(*gradient), gradient->colors};
        } else if (!paint.fillNone) {
            made.fill = {QBrush(Opaque(paint.fillColor)), {paint.fillColor}};
        }
        made.stroke = {QBrush(Opaque(paint.strokeColor)), {paint.strokeColor}};

        auto* element = new SvgPathElement(m_content);
        element->SetFill(made.fill.brush);
        element->SetStroke(made.stroke.brush);
        element->SetOpacity(node->opacity / 255.0);
        element->SetStringData(node->pathData);
        element->SetStrokeThickness(paint.lineWidth);
        element->SetLineCap(paint.lineCapStyle);
        element->SetLineJoin(paint.lineJoinStyle);
        m_brushes.insert(element, made);
        // When destroyed is emitted the SvgPathElement part is already gone, so the pointer may
        // serve as a hash key and nothing more.
        connect(element, &QObject::destroyed, this, [this, element] { m_brushes.remove(element); });
        m_paths.append(element);
    }
    // Rounding up keeps a fractional edge inside the widget: 24.2 becomes 25. The content is
    // resized before updateGeometry because sizeHint reads its size.
    const QSize size(qCeil(m_currentWidth), qCeil(m_currentHeight));
    m_content->resize(size);
    for (SvgPathElement* element : std::as_const(m_paths)) {
        if (element->parentWidget() == m_content)
            element->setGeometry(QRect(QPoint(), size));
    }
    resize(size);
    updateGeometry();
    return *this;
}

QBrush Svg::ToBrush(const GradientBean& gradient)
{
    QGradientStops stops;
    // The mask removes the top byte, where ReadGradient puts a stop's opacity, so 0x80FF0000
    // becomes opaque red. The shorter list decides how many stops are made.
    for (std::size_t i = 0; i < std::min(gradient.colors.size(), gradient.positions.size()); ++i)
        stops.append({gradient.positions[i], Opaque(gradient.colors[i] & 0xFFFFFF)});
    QBrush brush;
    if (gradient.gradientType == GradientType::Radial) {
        QRadialGradient radial(QPointF(gradient.x, gradient.y), gradient.r);
        radial.setStops(stops);
        brush = QBrush(radial);
    } else {
        QLinearGradient linear(QPointF(gradient.x, gradient.y), QPointF(gradient.x1, gradient.y1));
        linear.setStops(stops);
        brush = QBrush(linear);
    }
    if (const auto& m = gradient.gradientTransformMatrix)
        brush.setTransform(QTransform((*m)[0], (*m)[1], (*m)[2], (*m)[3], (*m)[4], (*m)[5]));
    return brush;
}

std::optional<std::vector<quint32>> Svg::SourceColors(const QBrush& brush) const
{
    for (const MadeBrushes& made : m_brushes) {
        if (made.fill.brush == brush && made.fill.brush.style() != Qt::NoBrush)
            return made.fill.colors;
        if (made.stroke.brush == brush)
            return made.stroke.colors;
    }
    return std::nullopt;
}

void Svg::SetFillColor(const QColor& color)
{
    m_fillColor = color;
    UpdateFillColors();
}

void Svg::SetStrokeColor(const QColor& color)
{
    m_strokeColor = color;
    UpdateStrokeColors();
}

void Svg::UpdateFillColors()
{
    for (SvgPathElement* element : m_content->findChildren<SvgPathElement*>(Qt::FindDirectChildrenOnly)) {
        const auto made = m_brushes.find(element);
        if (made == m_brushes.end() || made->fill.brush.style() == Qt::NoBrush || element->Fill() != made->fill.brush)
            continue;
        UpdateColors(made->fill, m_fillColor);
        element->SetFill(made->fill.brush);
    }
}

void Svg::UpdateStrokeColors()
{
    for (SvgPathElement* element : m_content->findChildren<SvgPathElement*>(Qt::FindDirectChildrenOnly)) {
        const auto made = m_brushes.find(element);
        // Fills need a NoBrush test here, strokes do not: Draw gives every path a solid stroke
        // brush.
        if (made == m_brushes.end() || element->Stroke() != made->stroke.brush)
            continue;
        UpdateColors(made->stroke, m_strokeColor);
        element->SetStroke(made->stroke.brush);
    }
}

void Svg::UpdateColors(MadeBrush& made, const QColor& color)
{
    QBrush& brush = made.brush;
    if (brush.style() == Qt::SolidPattern) {
        brush.setColor(GetColor(color, Opaque(made.colors.at(0) & 0xFFFFFF)));
        return;
    }
    const QGradient* gradient = brush.gradient();
    if (!gradient)
        throw std::logic_error("unknownBrush");
    QGradientStops stops = gradient->stops();
    // A gradient without stops reports Qt's default black and white pair, so the loop is bounded
    // by the stored colours as well.
    for (qsizetype i = 0; i < stops.size() && i < static_cast<qsizetype>(made.colors.size()); ++i)
        stops[i].second = GetColor(color, Opaque(made.colors[i] & 0xFFFFFF));
    // A brush built from a gradient starts without a transform, so the old one is saved before the
    // brush is overwritten and put back at the end.
    const QTransform transform = brush.transform();
    if (gradient->type() == QGradient::RadialGradient) {
        QRadialGradient radial(*static_cast<const QRadialGradient*>(gradient));
        radial.setStops(stops);
        brush = QBrush(radial);
    } else {
        QLinearGradient linear(*static_cast<const QLinearGradient*>(gradient));
        linear.setStops(stops);
        brush = QBrush(linear);
    }
    brush.setTransform(transform);
}

QColor Svg::GetColor(const QColor& chosen, const QColor& source) const
{
    return AbsoluteColorsEnabled ? chosen : CompositeColors(chosen, source);
}

QColor Svg::CompositeColors(const QColor& first, const QColor& sec)
{
    // The cast drops the fraction. Chosen red (255, 0, 0) over the file's blue (0, 0, 255) gives
    // 178, 0, 76. The larger alpha wins, so with the opaque file colours the blend is opaque even
    // for a transparent choice.
    const auto mix = [](int a, int b) { return static_cast<int>(a * 0.7 + b * 0.3); };
    return QColor(mix(first.red(), sec.red()), mix(first.green(), sec.green()), mix(first.blue(), sec.blue()),
                  std::max(first.alpha(), sec.alpha()));
}

QSize Svg::sizeHint() const { return m_content->size(); }

} // namespace Quorbel::Svg
