/*
 * Resolves style sheets, inheritance, transforms and references into one flat list. The Flattener
 * first builds its rule list and id table from the whole tree, because a use or a selector may
 * concern elements further on. Run then copies out the gradients and walks the tree with Visit,
 * which hands properties, opacity and transform down by argument and branches to Use, Shape or
 * Text. Results gather in m_out, which Run moves out, so a Flattener serves one run. The input
 * tree must stay unchanged meanwhile, since the id table points into it.
 */
#include "resources/SvgFlatDocument.h"

#include "resources/SvgPathGeometry.h"
#include "resources/SvgShapeGeometry.h"

#include <QColor>
#include <QHash>
#include <QRegularExpression>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorbel::Svg {
namespace {

using Properties = QHash<QString, QString>;

// The paint properties the reader draws with, which children inherit.
const QStringList& InheritedNames()
{
    // Computed ignores a presentation attribute that is neither here nor opacity or display. A
    // newly supported one belongs in this list, and in Style if it is to reach the output.
    static const QStringList names = {
        QStringLiteral("fill"),          QStringLiteral("stroke"),          QStringLiteral("stroke-width"),
        QStringLiteral("stroke-linecap"), QStringLiteral("stroke-linejoin"), QStringLiteral("fill-opacity"),
        QStringLiteral("stroke-opacity"), QStringLiteral("font-family"),     QStringLiteral("font-size"),
        QStringLiteral("font-weight"),   QStringLiteral("font-style"),      QStringLiteral("text-anchor"),
        QStringLiteral("visibility")};
    return names;
}

bool IsKnownProperty(const QString& name)
{
    return InheritedNames().contains(name) || name == u"opacity" || name == u"display";
}

// Elements whose content stands ready for reuse and is not drawn in place.
bool HoldsDefinitions(const QString& name)
{
    return name == u"defs" || name == u"symbol" || name == u"clipPath" || name == u"mask" || name == u"pattern"
        || name == u"marker" || name == u"style" || name == u"title" || name == u"desc" || name == u"metadata";
}

bool IsGradient(const QString& name) { return name == u"linearGradient" || name == u"radialGradient"; }

Properties Declarations(const QString& text)
{
    Properties declared;
    for (const QString& entry : text.split(u';')) {
        const qsizetype colon = entry.indexOf(u':');
        if (colon > 0)
            declared.insert(entry.left(colon).trimmed(), entry.mid(colon + 1).trimmed());
    }
    return declared;
}

// One rule of a style sheet with a simple selector: a tag, a class, an id,
// or a tag with a class.
struct StyleRule {
    // An empty tag, className or id means the selector does not ask for it.
    QString tag;
    QString className;
    QString id;
    int specificity = 0;
    int order = 0;
    Properties declared;

    bool Matches(const SvgElement& element, const QStringList& classes) const
    {
        if (!tag.isEmpty() && tag != element.localName)
            return false;
        if (!className.isEmpty() && !classes.contains(className))
            return false;
        return id.isEmpty() || id == element.Attribute(QStringLiteral("id"));
    }
};

void CollectStyleText(const SvgElement& element, QString& text)
{
    if (element.localName == u"style") {
        for (const SvgElement& child : element.children)
            text += child.text;
        return;
    }
    for (const SvgElement& child : element.children)
        CollectStyleText(child, text);
}

std::vector<StyleRule> StyleRules(const SvgElement& root)
{
    QString sheet;
    CollectStyleText(root, sheet);
    // Comments go before the split, as one may hold braces or commas.
    sheet.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    sheet.remove(QStringLiteral("<![CDATA["));
    sheet.remove(QStringLiteral("]]>"));
    std::vector<StyleRule> rules;
    // Captures tag, class and id, with a class or an id but not both: "path.a" gives "path" and
    // "a", while "g path" and ".a.b" do not match. The pattern also matches an empty string, hence
    // the separate check for one below; such a rule would apply to every element.
    static const QRegularExpression simple(QStringLiteral("^([A-Za-z][\\w-]*)?(?:\\.([\\w-]+)|#([\\w-]+))?$"));
    for (const QString& block : sheet.split(u'}')) {
        const qsizetype open = block.indexOf(u'{');
        if (open < 0)
            continue;
        const Properties declared = Declarations(block.mid(open + 1));
        for (const QString& selector : block.left(open).split(u',')) {
            const QRegularExpressionMatch match = simple.match(selector.trimmed());
            if (!match.hasMatch() || selector.trimmed().isEmpty())
                continue; // combinators and pseudo-classes are not read
            StyleRule rule{match.captured(1), match.captured(2), match.captured(3), 0,
                           static_cast<int>(rules.size()), declared};
            // A simple selector has at most one part of each sort, so the ranks cannot overlap:
            // "path" gets 1, ".a" 10, "path.a" 11 and "#a" 100.
            rule.specificity = (rule.id.isEmpty() ? 0 : 100) + (rule.className.isEmpty() ? 0 : 10)
                             + (rule.tag.isEmpty() ? 0 : 1);
            rules.push_back(std::move(rule));
        }
    }
    // Stability matters: rules of equal rank keep their sheet order, and Computed applies them
    // front to back, so the later one wins.
    std::stable_sort(rules.begin(), rules.end(),
                     [](const StyleRule& a, const StyleRule& b) { return a.specificity < b.specificity; });
    return rules;
}

void CollectIds(const SvgElement& element, QHash<QString, const SvgElement*>& ids)
{
    const QString id = element.Attribute(QStringLiteral("id"));
    // With a duplicate id the first element in document order keeps it.
    if (!id.isEmpty() && !ids.contains(id))
        ids.insert(id, &element);
    for (const SvgElement& child : element.children)
        CollectIds(child, ids);
}

QString Reference(const SvgElement& element)
{
    QString href = element.Attribute(QStringLiteral("href"));
    if (href.isEmpty())
        href = element.Attribute(QStringLiteral("xlink:href"));
    return href.trimmed();
}

double Number(const QString& text)
{
    QString value = text.trimmed();
    if (value.endsWith(u"px"))
        value.chop(2);
    bool ok = false;
    const double number = value.toDouble(&ok);
    // "12px" and "12" give 12; an empty text, another unit such as "3em", or an infinite value
    // gives 0.
    return ok && std::isfinite(number) ? number : 0.0;
}

// A transform list, applied right to left as SVG has it.
QTransform TransformOf(const QString& text)
{
    // Stays the identity for an empty list. "translate(10) scale(2)" takes x = 3 first to 6, then
    // to 16.
    QTransform total;
    static const QRegularExpression item(QStringLiteral("(matrix|translate|scale|rotate|skewX|skewY)\\s*\\(([^)]*)\\)"));
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    std::vector<QTransform> items;
    for (auto it = item.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        std::vector<double> n;
        for (const QString& part : m.captured(2).split(separators, Qt::SkipEmptyParts))
            n.push_back(Number(part));
        const QString kind = m.captured(1);
        // Supplies the defaults for arguments left out: "scale(2)" scales both axes by 2,
        // "translate(5)" moves along x only.
        const auto at = [&n](std::size_t i, double fallback) { return i < n.size() ? n[i] : fallback; };
        QTransform t;
        if (kind == u"matrix" && n.size() >= 6) {
            t = QTransform(n[0], n[1], n[2], n[3], n[4], n[5]);
        } else if (kind == u"translate") {
            t.translate(at(0, 0), at(1, 0));
        } else if (kind == u"scale") {
            t.scale(at(0, 1), at(1, at(0, 1)));
        } else if (kind == u"rotate") {
            // Each QTransform call acts on the point before the earlier ones, so this reads
            // backwards: centre to origin, turn, and back. "rotate(90 10 0)" takes (20,0) to
            // (10,0), then (0,10) and then (10,10).
            t.translate(at(1, 0), at(2, 0));
            t.rotate(at(0, 0));
            t.translate(-at(1, 0), -at(2, 0));
        } else if (kind == u"skewX") {
            t.shear(std::tan(at(0, 0) * std::numbers::pi / 180), 0);
        } else if (kind == u"skewY") {
            t.shear(0, std::tan(at(0, 0) * std::numbers::pi / 180));
        }
        items.push_back(t);
    }
    // "A B" maps a point by B, then by A; QTransform maps p * M.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        total = total * *it;
    return total;
}

QString PaintColour(const QString& value)
{
    // Empty values, "none" and gradient references are not colours and pass through as written. So
    // does text that QColor cannot read; "red" and "#f00" both become "#ff0000".
    if (value.isEmpty() || value.startsWith(u"none") || value.startsWith(u"url("))
        return value;
    const QColor colour = QColor::fromString(value);
    return colour.isValid() ? colour.name(QColor::HexRgb) : value;
}

QString Coordinate(double v) { return QString::number(v, 'g', 9); }

class Flattener {
public:
    explicit Flattener(const SvgElement& root) : m_rules(StyleRules(root)) { CollectIds(root, m_ids); }

    SvgElement Run(const SvgElement& root)
    {
        m_out.localName = root.localName;
        m_out.attributes = root.attributes;
        CollectGradients(root);
        for (const SvgElement& child : root.children)
            Visit(child, Properties(), 1.0, QTransform(), 0);
        return std::move(m_out);
    }

private:
    void CollectGradients(const SvgElement& element)
    {
        if (IsGradient(element.localName)) {
            SvgElement gradient = element;
            // Stops taken from another gradient, as editors write them.
            const QString href = Reference(element);
            const bool hasStops = std::any_of(gradient.children.begin(), gradient.children.end(),
                                              [](const SvgElement& c) { return c.localName == u"stop"; });
            // Own stops win over the reference. Only the children are taken over; the gradient
            // keeps its own attributes, and a reference that finds no gradient leaves it without
            // stops.
            if (!hasStops && href.startsWith(u'#')) {
                if (const SvgElement* source = m_ids.value(href.mid(1)); source && IsGradient(source->localName))
                    gradient.children = source->children;
            }
            m_out.children.push_back(std::move(gradient));
            return;
        }
        for (const SvgElement& child : element.children)
            CollectGradients(child);
    }

    Properties Computed(const SvgElement& element, const Properties& inherited) const
    {
        Properties own = inherited;
        // Visit multiplies opacity down through alpha. If children also inherited it, a group at
        // 0.5 would count twice and show its shapes at 0.25.
        own.remove(QStringLiteral("opacity"));
        own.remove(QStringLiteral("display"));
        for (auto it = element.attributes.begin(); it != element.attributes.end(); ++it) {
            if (IsKnownProperty(it.key()))
                own.insert(it.key(), it.value().trimmed());
        }
        const QStringList classes =
            element.Attribute(QStringLiteral("class")).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Sorted from weakest to strongest, so each insert may overwrite. With fill="red" on the
        // element, ".a{fill:blue}" in the sheet and style="fill:green", the value goes from red to
        // blue to green.
        for (const StyleRule& rule : m_rules) {
            if (rule.Matches(element, classes)) {
                for (auto it = rule.declared.begin(); it != rule.declared.end(); ++it)
                    own.insert(it.key(), it.value());
            }
        }
        const Properties inline_ = Declarations(element.Attribute(QStringLiteral("style")));
        for (auto it = inline_.begin(); it != inline_.end(); ++it)
            own.insert(it.key(), it.value());
        return own;
    }

    static double OpacityOf(const Properties& p, const QString& name)
    {
        // Number would read an absent value as 0 and make the shape vanish, so absence is handled
        // first. Values out of range are clamped: 1.5 counts as 1.
        if (!p.contains(name))
            return 1.0;
        return std::clamp(Number(p.value(name)), 0.0, 1.0);
    }

    void Visit(const SvgElement& element, const Properties& inherited, double opacity, const QTransform& ctm,
               int depth)
    {
        const QString& name = element.localName;
        if (HoldsDefinitions(name) || IsGradient(name) || name == SvgElement::TextNode)
            return;
        const Properties p = Computed(element, inherited);
        // Drops the whole subtree. Visibility is left to Shape, since a child of a hidden group
        // may set itself visible.
        if (p.value(QStringLiteral("display")) == u"none")
            return;
        const double alpha = opacity * OpacityOf(p, QStringLiteral("opacity"));
        // The element's own transform stands on the left, so a point goes through it before those
        // of the ancestors.
        QTransform here = TransformOf(element.Attribute(QStringLiteral("transform"))) * ctm;
        if (name == u"use") {
            Use(element, p, alpha, here, depth);
            return;
        }
        if (name == u"text") {
            Text(element, p, alpha, here);
            return;
        }
        if (name == u"path" || SvgShapeGeometry::IsShape(name)) {
            Shape(element, p, alpha, here);
            return;
        }
        // Any other element, such as a group, draws nothing itself and passes its state on. depth
        // stays the same, as it counts nested uses and not levels of the tree.
        for (const SvgElement& child : element.children)
            Visit(child, p, alpha, here, depth);
    }

    void Use(const SvgElement& use, const Properties& p, double alpha, const QTransform& ctm, int depth)
    {
        const QString href = Reference(use);
        const SvgElement* target = href.startsWith(u'#') ? m_ids.value(href.mid(1)) : nullptr;
        if (!target)
            throw SvgUndrawableError(QStringLiteral("a \"use\" names \"%1\", which the picture does not hold")
                                         .arg(href.left(80))
                                         .toStdString());
        constexpr int kDeepestUse = 16;
        // There is no record of visited targets: a cycle simply runs until this bound. Sixteen
        // nested uses are accepted, the seventeenth throws.
        if (depth >= kDeepestUse)
            throw SvgUndrawableError("a \"use\" leads back to itself");
        QTransform moved;
        moved.translate(Number(use.Attribute(QStringLiteral("x"))), Number(use.Attribute(QStringLiteral("y"))));
        // ctm already contains the use's own transform, so the offset applies first: with x="10"
        // and scale(2), a point at 1 goes to 11 and then 22.
        const QTransform here = moved * ctm;
        // Visit would return at once for such a target, so its children are visited from here,
        // with the target's own properties worked in first.
        if (target->localName == u"symbol" || HoldsDefinitions(target->localName)) {
            const Properties own = Computed(*target, p);
            for (const SvgElement& child : target->children)
                Visit(child, own, alpha, here, depth + 1);
            return;
        }
        // The target inherits from the use, not from the groups around its original place.
        Visit(*target, p, alpha, here, depth + 1);
    }

    static QString Style(const Properties& p, double strokeScale, bool text)
    {
        QStringList entries;
        entries << QStringLiteral("fill:%1").arg(PaintColour(p.value(QStringLiteral("fill"), QStringLiteral("#000000"))));
        const QString stroke = PaintColour(p.value(QStringLiteral("stroke"), QStringLiteral("none")));
        entries << QStringLiteral("stroke:%1").arg(stroke);
        if (!stroke.startsWith(u"none")) {
            const double width =
                p.contains(QStringLiteral("stroke-width")) ? Number(p.value(QStringLiteral("stroke-width"))) : 1.0;
            entries << QStringLiteral("stroke-width:%1").arg(Coordinate(width * strokeScale));
        }
        QStringList carried = {QStringLiteral("stroke-linecap"), QStringLiteral("stroke-linejoin")};
        if (text)
            carried << QStringLiteral("font-family") << QStringLiteral("font-size") << QStringLiteral("font-weight")
                    << QStringLiteral("font-style") << QStringLiteral("text-anchor");
        for (const QString& name : carried) {
            if (p.contains(name))
                entries << QStringLiteral("%1:%2").arg(name, p.value(name));
        }
        return entries.join(u';');
    }

    // The shape's own opacity with the one of the paint it shows.
    static double PaintOpacity(const Properties& p, double alpha)
    {
        // With fill "none" only the outline shows, so stroke-opacity counts; otherwise
        // fill-opacity does. An alpha of 0.5 with a fill-opacity of 0.4 gives 0.2.
        const bool filled = !p.value(QStringLiteral("fill"), QStringLiteral("#000000")).startsWith(u"none");
        return alpha * OpacityOf(p, filled ? QStringLiteral("fill-opacity") : QStringLiteral("stroke-opacity"));
    }

    void Shape(const SvgElement& shape, const Properties& p, double alpha, const QTransform& ctm)
    {
        if (p.value(QStringLiteral("visibility")) == u"hidden")
            return;
        const std::optional<QString> data =
            shape.localName == u"path" ? std::optional<QString>(shape.Attribute(QStringLiteral("d")))
                                       : SvgShapeGeometry::PathData(shape);
        if (!data || data->trimmed().isEmpty())
            return;
        QStringList d;
        for (const PathSegment& s : SvgPathGeometry::Segments(*data)) {
            // Mapping end and control points is enough: an affine map of a Bézier curve is the
            // curve of its mapped points.
            const auto point = [&ctm](QPointF q) {
                const QPointF m = ctm.map(q);
                return Coordinate(m.x()) + u' ' + Coordinate(m.y());
            };
            switch (s.kind) {
            case PathSegment::Move: d << u'M' + point(s.end); break;
            case PathSegment::Line: d << u'L' + point(s.end); break;
            case PathSegment::Cubic: d << u'C' + point(s.c1) + u' ' + point(s.c2) + u' ' + point(s.end); break;
            case PathSegment::Close: d << QStringLiteral("Z"); break;
            }
        }
        SvgElement path;
        path.localName = QStringLiteral("path");
        path.attributes.insert(QStringLiteral("d"), d.join(u' '));
        // The coordinates are already transformed, so the stroke width has to follow. The root of
        // the determinant is the mean scale: scale(2 8) gives 16 and so 4. The absolute value is
        // needed because a mirroring transform has a negative determinant.
        path.attributes.insert(QStringLiteral("style"), Style(p, std::sqrt(std::abs(ctm.determinant())), false));
        path.attributes.insert(QStringLiteral("opacity"), Coordinate(PaintOpacity(p, alpha)));
        m_out.children.push_back(std::move(path));
    }

    void Text(const SvgElement& text, const Properties& p, double alpha, const QTransform& ctm)
    {
        SvgElement copy = text;
        copy.attributes.remove(QStringLiteral("class"));
        // The stroke width is not scaled here, because the matrix kept on the text scales it when
        // drawn.
        copy.attributes.insert(QStringLiteral("style"), Style(p, 1.0, true));
        copy.attributes.insert(QStringLiteral("opacity"), Coordinate(PaintOpacity(p, alpha)));
        // ctm includes the text's own transform, so the old attribute is replaced, or removed when
        // nothing is left to apply.
        if (ctm.isIdentity())
            copy.attributes.remove(QStringLiteral("transform"));
        else
            copy.attributes.insert(QStringLiteral("transform"),
                                   QStringLiteral("matrix(%1 %2 %3 %4 %5 %6)")
                                       .arg(Coordinate(ctm.m11()), Coordinate(ctm.m12()), Coordinate(ctm.m21()),
                                            Coordinate(ctm.m22()), Coordinate(ctm.dx()), Coordinate(ctm.dy())));
        m_out.children.push_back(std::move(copy));
    }

    std::vector<StyleRule> m_rules;
    QHash<QString, const SvgElement*> m_ids;
    SvgElement m_out;
};

} // namespace

SvgElement SvgFlatDocument::Of(const SvgElement& root)
{
    return Flattener(root).Run(root);
}

} // namespace Quorbel::Svg
