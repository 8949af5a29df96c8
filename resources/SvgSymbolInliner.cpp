/*
 * Copies an SVG tree with its uses of symbols expanded into plain groups. Inliner first indexes
 * the source elements by id, then Rewrite walks the tree and hands each child "use" to Use, which
 * calls Rewrite again for the symbol's content. The two share a depth count that stops symbols
 * which contain themselves. The source tree is only read, and it must stay alive and unchanged
 * while the copy is made, since the index points into it.
 */
#include "resources/SvgSymbolInliner.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace Quorbel::Svg {

namespace {

// Deeper than any picture nests its symbols; a chain this long is a loop.
constexpr int MaxDepth = 32;

// A plain href wins over xlink:href whenever it is present, even if empty. Anything that is not a
// "#" reference gives an empty id, which CollectIds never stores, so Use reports it as missing.
QString Reference(const SvgElement& use)
{
    const QString href = use.HasAttribute(QStringLiteral("href")) ? use.Attribute(QStringLiteral("href"))
                                                                  : use.Attribute(QStringLiteral("xlink:href"));
    const QString trimmed = href.trimmed();
    return trimmed.startsWith(u'#') ? trimmed.mid(1) : QString();
}

// A length in user units: a bare number or pixels; nothing for none or for
// a unit that needs a viewport (a percentage).
std::optional<double> Length(const QString& text)
{
    QString value = text.trimmed();
    if (value.endsWith(QLatin1String("px")))
        value.chop(2);
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

void CollectIds(const SvgElement& element, QHash<QString, const SvgElement*>& ids)
{
    // The first element in document order keeps an id that occurs more than once.
    if (const QString id = element.Attribute(QStringLiteral("id")); !id.isEmpty() && !ids.contains(id))
        ids.insert(id, &element);
    for (const SvgElement& child : element.children)
        CollectIds(child, ids);
}

// The transform that fits the symbol's view box into width x height, as its
// preserveAspectRatio asks (the default centres it, whole).
QString ViewBoxTransform(const SvgElement& symbol, std::optional<double> width, std::optional<double> height)
{
    const QStringList box = symbol.Attribute(QStringLiteral("viewBox"))
                                .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    if (box.size() != 4)
        return {};
    const double bx = box[0].toDouble(), by = box[1].toDouble(), bw = box[2].toDouble(), bh = box[3].toDouble();
    if (bw <= 0 || bh <= 0)
        return {};
    // A side that is not given takes the view box's own size, so its scale is 1.
    const double w = width.value_or(bw), h = height.value_or(bh);
    double sx = w / bw, sy = h / bh;
    double tx = 0, ty = 0;
    const QString aspect = symbol.Attribute(QStringLiteral("preserveAspectRatio")).trimmed();
    if (!aspect.startsWith(QLatin1String("none"))) {
        const bool slice = aspect.contains(QLatin1String("slice"));
        // One scale for both axes keeps the proportions: the smaller shows the whole box, the
        // larger ("slice") covers the whole area and overflows it.
        sx = sy = slice ? std::max(sx, sy) : std::min(sx, sy);
        const auto align = [&aspect](const char* min, const char* max) {
            if (aspect.contains(QLatin1String(min)))
                return 0.0;
            return aspect.contains(QLatin1String(max)) ? 1.0 : 0.5;
        };
        // Shares out the space left over. A 24 x 12 box in 48 x 48 scales by 2 and, centred, moves
        // down (48 - 24) * 0.5 = 12; with "slice" it scales by 4 and moves left by 24.
        tx = (w - bw * sx) * align("xMin", "xMax");
        ty = (h - bh * sy) * align("YMin", "YMax");
    }
    // Applied from right to left: the box's origin goes to (0, 0), then the content is scaled,
    // then aligned.
    return QStringLiteral("translate(%1 %2) scale(%3 %4) translate(%5 %6)")
        .arg(tx)
        .arg(ty)
        .arg(sx)
        .arg(sy)
        .arg(-bx)
        .arg(-by);
}

class Inliner {
public:
    explicit Inliner(const SvgElement& root) { CollectIds(root, m_ids); }

    // The element passed in is copied whatever its name, which lets Use pass a symbol; only
    // children named "symbol" are dropped.
    SvgElement Rewrite(const SvgElement& element, int depth)
    {
        // Each level of children and each step into a symbol adds one; without the limit a symbol
        // that uses itself would recurse without end.
        if (depth > MaxDepth)
            throw SvgUndrawableError("the picture's symbols lead back to themselves");
        SvgElement copy;
        copy.localName = element.localName;
        copy.attributes = element.attributes;
        copy.text = element.text;
        for (const SvgElement& child : element.children) {
            if (child.localName == u"symbol")
                continue;
            if (child.localName == u"use")
                copy.children.push_back(Use(child, depth));
            else
                copy.children.push_back(Rewrite(child, depth + 1));
        }
        return copy;
    }

private:
    SvgElement Use(const SvgElement& use, int depth)
    {
        const QString id = Reference(use);
        const SvgElement* target = m_ids.value(id);
        if (!target)
            throw SvgUndrawableError(
                QStringLiteral("a \"use\" names \"%1\", which the picture does not hold").arg(id).toStdString());
        // Not a symbol: the "use" is kept as an element, and only its own children are rewritten.
        if (target->localName != u"symbol")
            return Rewrite(use, depth + 1);
        SvgElement group;
        group.localName = QStringLiteral("g");
        group.attributes = use.attributes;
        // These are spent on the reference and the new transform; whatever else the use has, such
        // as its paint, stays on the group.
        for (const char* name : {"href", "xlink:href", "x", "y", "width", "height", "transform"})
            group.attributes.remove(QString::fromLatin1(name));
        // The order matters, as the last entry acts on the content first: fit, then x and y, then
        // the use's own transform. With scale(2) and x="5", the content's origin lands at 10.
        QStringList transform;
        if (const QString own = use.Attribute(QStringLiteral("transform")).trimmed(); !own.isEmpty())
            transform << own;
        const double x = Length(use.Attribute(QStringLiteral("x"))).value_or(0);
        const double y = Length(use.Attribute(QStringLiteral("y"))).value_or(0);
        if (x != 0 || y != 0)
            transform << QStringLiteral("translate(%1 %2)").arg(x).arg(y);
        // A side present on the use hides the symbol's even when it does not read: "50%" gives
        // nothing, and the view box's size is used.
        const auto side = [&](const char* name) {
            const QString key = QString::fromLatin1(name);
            return use.HasAttribute(key) ? Length(use.Attribute(key)) : Length(target->Attribute(key));
        };
        if (const QString fit = ViewBoxTransform(*target, side("width"), side("height")); !fit.isEmpty())
            transform << fit;
        if (!transform.isEmpty())
            group.attributes.insert(QStringLiteral("transform"), transform.join(u' '));
        // The symbol's own paint and style reach its content through a group
        // of their own.
        SvgElement content = Rewrite(*target, depth + 1);
        // Renamed because a symbol would not draw in place. The id goes too, so that several uses
        // do not repeat it.
        content.localName = QStringLiteral("g");
        for (const char* name : {"id", "viewBox", "preserveAspectRatio", "x", "y", "width", "height", "refX", "refY"})
            content.attributes.remove(QString::fromLatin1(name));
        group.children.push_back(std::move(content));
        return group;
    }

    QHash<QString, const SvgElement*> m_ids;
};

} // namespace

SvgElement SvgSymbolInliner::Of(const SvgElement& root)
{
    return Inliner(root).Rewrite(root, 0);
}

} // namespace Quorbel::Svg
