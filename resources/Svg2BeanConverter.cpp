/*
 * Walks the element tree once, in document order, and fills an SvgBean with paths and gradients.
 * Parse resets the state, reads the size from the root and hands over to parseSvgDom, which
 * recurses through the children and collects into m_bean. The group opacity travels along with the
 * walk, so a path's opacity can depend on elements before it. A path keeps just the name of its
 * gradient, which may therefore stand later in the document; the lookup happens when the bean is
 * drawn.
 */
#include "resources/Svg2BeanConverter.h"

#include "resources/XAtrExt.h"

#include <cmath>

namespace Quorbel::Svg {
namespace {

// A paint value: a colour, "none" or a gradient reference. The style entry
// wins over the attribute of the same name, as in SVG.
QString PaintValue(const SvgElement& element, const QString& name)
{
    if (const auto value = XAtrExt::StyleValue(element.Attribute(QStringLiteral("style")), name))
        return *value;
    return element.Attribute(name).trimmed();
}

float RequiredNumber(const SvgElement& element, const char* name)
{
    const QString attribute = QString::fromLatin1(name);
    // There is no fallback to SVG's default coordinates: one missing attribute refuses the whole
    // document.
    if (!element.HasAttribute(attribute))
        throw SvgFormatError(QStringLiteral("a gradient has no \"%1\"").arg(attribute).toStdString());
    return XAtrExt::FloatValue(element.Attribute(attribute), name);
}

} // namespace

bool Svg2BeanConverter::parseFile2Bean(QIODevice& stream, SvgBean& bean)
{
    // Parse fills a bean of its own, so when it throws, the caller's bean keeps its old contents.
    // Failure is reported by the exception, not by the return value.
    bean = Parse(SvgElement::Parse(stream));
    return true;
}

SvgBean Svg2BeanConverter::Parse(const SvgElement& root)
{
    if (!root.localName.contains(u"svg"))
        throw SvgFormatError("file not svg");
    // Both members are reset because a converter may be used for several documents and the last
    // walk leaves its group opacity behind.
    m_bean = SvgBean();
    m_currentGroupOpacity = 255;
    m_bean.originalWidth = XAtrExt::SizeComponent(root.Attribute(QStringLiteral("width")));
    m_bean.originalHeight = XAtrExt::SizeComponent(root.Attribute(QStringLiteral("height")));
    m_bean.currentWidth = static_cast<float>(m_bean.originalWidth);
    m_bean.currentHeight = static_cast<float>(m_bean.originalHeight);
    if (root.HasAttribute(QStringLiteral("dist")))
        m_bean.distance = XAtrExt::FloatValue(root.Attribute(QStringLiteral("dist")), "dist");
    parseSvgDom(root);
    return std::move(m_bean);
}

void Svg2BeanConverter::parseSvgDom(const SvgElement& element)
{
    const QString& name = element.localName;
    if (name == u"path") {
        m_bean.nodeList.push_back(std::make_shared<NodeBean>(ReadPath(element, m_currentGroupOpacity)));
    } else if (name == u"g") {
        // The new value replaces the running one, without multiplying, and stays after the group
        // ends. A g with opacity 0.5 sets 127.5; a later or nested g without opacity sets 255
        // again.
        m_currentGroupOpacity = ReadOpacity(element, 255);
    } else if (name == u"linearGradient" || name == u"radialGradient") {
        // A gradient without an id cannot be named by any path.
        const QString id = element.Attribute(QStringLiteral("id"));
        // The gradient is read before the id is tested, so a malformed one throws even when it has
        // no id.
        auto gradient = std::make_shared<GradientBean>(ReadGradient(element));
        if (!id.isEmpty())
            m_bean.addToGradientCollection(id, std::move(gradient));
    }
    for (const SvgElement& child : element.children) {
        if (child.localName != u"stop")
            parseSvgDom(child);
    }
}

float Svg2BeanConverter::ReadOpacity(const SvgElement& element, float groupOpacity)
{
    const QString text = element.Attribute(QStringLiteral("opacity"));
    // groupOpacity is already on the 0 to 255 scale and is returned as it is. An attribute is
    // clamped first and then scaled: 0.5 gives 127.5 and 1.5 gives 255.
    if (text.trimmed().isEmpty())
        return groupOpacity;
    return std::clamp(XAtrExt::FloatValue(text, "opacity"), 0.0f, 1.0f) * 255;
}

NodeBean Svg2BeanConverter::ReadPath(const SvgElement& path, float groupOpacity)
{
    NodeBean node;
    Paint& paint = *node.paint;
    // The cast drops the fraction, so 127.5 is stored as 127.
    node.opacity = static_cast<quint8>(ReadOpacity(path, groupOpacity));
    if (path.HasAttribute(QStringLiteral("blurRadius")))
        node.blurRadius = XAtrExt::FloatValue(path.Attribute(QStringLiteral("blurRadius")), "blurRadius");

    const QString fill = PaintValue(path, QStringLiteral("fill"));
    // Text that is neither a reference, "none" nor a "#" colour leaves the paint as it was
    // constructed, with fillSet untouched.
    if (const auto gradient = XAtrExt::UrlReference(fill)) {
        node.shader = *gradient;
    } else if (fill.startsWith(u"none")) {
        paint.fillNone = true;
    } else if (fill.startsWith(u'#')) {
        paint.fillColor = XAtrExt::HexToUInt(fill);
        paint.fillSet = true;
    }
    const QString stroke = PaintValue(path, QStringLiteral("stroke"));
    const bool stroked = !stroke.isEmpty() && !stroke.startsWith(u"none");
    paint.strokeColor = XAtrExt::HexToUInt(stroke);
    const QString width = PaintValue(path, QStringLiteral("stroke-width"));
    if (!width.isEmpty())
        paint.lineWidth = XAtrExt::FloatValue(width, "stroke-width");
    else if (stroked)
        paint.lineWidth = 1;
    // This comes last so that a width without a stroke is dropped: stroke-width 3 alone gives 0, a
    // stroke alone gives 1, both together give 3. The width has been parsed by then, so an
    // unreadable one throws even without a stroke.
    if (!stroked)
        paint.lineWidth = 0;

    const QString cap = PaintValue(path, QStringLiteral("stroke-linecap"));
    paint.lineCapStyle = cap == u"round" ? Qt::RoundCap : cap == u"square" ? Qt::SquareCap : Qt::FlatCap;
    const QString join = PaintValue(path, QStringLiteral("stroke-linejoin"));
    paint.lineJoinStyle = join == u"round" ? Qt::RoundJoin : join == u"bevel" ? Qt::BevelJoin : Qt::MiterJoin;
    // The path data is copied without being tokenized, so a syntax error in it does not show here.
    node.pathData = path.Attribute(QStringLiteral("d"));
    return node;
}

GradientBean Svg2BeanConverter::ReadGradient(const SvgElement& element)
{
    GradientBean gradient;
    if (element.localName == u"radialGradient") {
        gradient.gradientType = GradientType::Radial;
        gradient.x = RequiredNumber(element, "cx");
        gradient.y = RequiredNumber(element, "cy");
        gradient.r = RequiredNumber(element, "r");
    } else {
        gradient.x = RequiredNumber(element, "x1");
        gradient.y = RequiredNumber(element, "y1");
        gradient.x1 = RequiredNumber(element, "x2");
        gradient.y1 = RequiredNumber(element, "y2");
    }
    for (const SvgElement& stop : element.children) {
        if (!stop.HasAttribute(QStringLiteral("offset")))
            throw SvgFormatError("a gradient stop has no offset");
        // An offset is a fraction or a percentage.
        const QString offset = stop.Attribute(QStringLiteral("offset")).trimmed();
        // Each stop adds one position and one colour, which keeps the two lists equal in length
        // and matched by index. "50%" and "0.5" both give 0.5.
        gradient.positions.push_back(offset.endsWith(u'%') ? XAtrExt::FloatValue(offset.chopped(1), "offset") / 100
                                                           : XAtrExt::FloatValue(offset, "offset"));
        quint32 color = XAtrExt::HexToUInt(PaintValue(stop, QStringLiteral("stop-color")));
        const QString opacity = PaintValue(stop, QStringLiteral("stop-opacity"));
        if (!opacity.isEmpty()) {
            const float alpha = std::clamp(XAtrExt::FloatValue(opacity, "stop-opacity"), 0.0f, 1.0f);
            // The opacity goes into the top byte above the colour: 0.5 times 255 is 127.5, rounded
            // to 128, so 0xFF0000 becomes 0x80FF0000. An opacity of 0 adds no bits and leaves the
            // same value as a stop without stop-opacity.
            color |= static_cast<quint32>(std::nearbyint(alpha * 255)) << 24;
        }
        gradient.colors.push_back(color);
    }
    gradient.gradientTransformMatrix = XAtrExt::Matrix(element.Attribute(QStringLiteral("gradientTransform")));
    return gradient;
}

} // namespace Quorbel::Svg
