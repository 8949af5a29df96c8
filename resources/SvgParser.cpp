/*
 * Reads a picture into a bean in one of two ways. ParseDrawing keeps it whole: one node whose
 * Drawing callback lets QtSvg render everything. Read flattens the document and lets parseSvgDom
 * turn it into gradients, a node of drawing commands per path, and a node per text with an area,
 * which QtSvg draws by id. That walk shares its state through members (the bean, the group
 * opacity, the text renderer and counter), which Read sets up beforehand, so one parser object
 * handles one Read at a time. Both ways refuse undrawable elements before QtSvg sees anything.
 */
#include "resources/SvgParser.h"

#include "resources/Svg2BeanConverter.h"
#include "resources/SvgElement.h"
#include "resources/SvgFlatDocument.h"
#include "resources/SvgPathGeometry.h"
#include "resources/SvgShapeGeometry.h"
#include "resources/SvgSymbolInliner.h"
#include "resources/XAtrExt.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace Quorbel::Lumetra {

using namespace Quorbel::Svg;
using LumetraC::SVGNodeCommands;

namespace {

QString TextId(int index) { return QStringLiteral("quorbel-text-%1").arg(index); }

// Names every text element, in the order the walk meets them, so that QtSvg
// can draw each one alone.
void NameTexts(SvgElement& element, int& count)
{
    if (element.localName == u"text") {
        // Replaces an id from the file, so missing or repeated ids on texts do not matter.
        element.attributes.insert(QStringLiteral("id"), TextId(count++));
        return; // the walk does not go into a text either
    }
    for (SvgElement& child : element.children) {
        // Skips what parseSvgDom skips: both walks must meet the texts in the same order, since
        // ReadText counts again to arrive at the same ids.
        if (child.localName != u"stop")
            NameTexts(child, count);
    }
}

bool DrawsSomething(const LumetraC::SVGBean& bean)
{
    // Group nodes have no commands and ReadPath ends even an empty path with OpenEnd, so neither
    // counts as drawing.
    return std::any_of(bean.Nodes().begin(), bean.Nodes().end(), [](const auto& node) {
        return node->Drawing || std::any_of(node->Commands().begin(), node->Commands().end(), [](const auto& c) {
                   return c.Command != SVGNodeCommands::OpenEnd;
               });
    });
}

// Whether QtSvg leaves any pixel of the picture drawn, at a size where thin
// lines still show: what it cannot draw it leaves out without a word, and a
// sticker of nothing but that would be placed as an empty box.
bool RendersAnyPixel(QSvgRenderer& renderer)
{
    constexpr int side = 256;
    const QSizeF box = renderer.viewBoxF().size();
    // A flat box could round down to no pixels: 1000 by 1 scales to 256 by 0.256, and expandedTo
    // raises the height to 1.
    const QSize size = box.scaled(side, side, Qt::KeepAspectRatio).toSize().expandedTo(QSize(1, 1));
    QImage probe(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content, which could pass for drawn pixels.
    probe.fill(Qt::transparent);
    {
        QPainter painter(&probe);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
    }
    for (int y = 0; y < probe.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        if (std::any_of(line, line + probe.width(), [](QRgb pixel) { return qAlpha(pixel) != 0; }))
            return true;
    }
    return false;
}

} // namespace

// Elements that draw in SVG but that the reader has no way to draw; looked
// for before anything is drawn, so that QtSvg never meets them either (an
// image, or a use of another file, would be read from wherever it points).
void SvgParser::RefuseUndrawable(const SvgElement& element)
{
    const QString& name = element.localName;
    if (name == u"image" || name == u"foreignObject")
        throw SvgUndrawableError(QStringLiteral("a \"%1\" element cannot be drawn").arg(name).toStdString());
    if (name == u"use") {
        const QString href = element.HasAttribute(QStringLiteral("href")) ? element.Attribute(QStringLiteral("href"))
                                                                          : element.Attribute(QStringLiteral("xlink:href"));
        // Accepts "#a" and refuses "b.svg#a". Whether the id exists is not checked here; on the
        // way through Read, SvgFlatDocument::Of throws for one it cannot find.
        if (!href.trimmed().startsWith(u'#'))
            throw SvgUndrawableError("a \"use\" of another file cannot be drawn");
    }
    // Definitions are searched too, since a use can draw from them.
    for (const SvgElement& child : element.children)
        RefuseUndrawable(child);
}

std::shared_ptr<LumetraC::SVGBean> SvgParser::ParseDrawing(const QByteArray& data)
{
    const SvgElement root = SvgElement::Parse(data);
    if (!root.localName.contains(u"svg"))
        throw SvgFormatError("file not svg");
    RefuseUndrawable(root);
    // Shared, because the Drawing callback below captures it and needs it after this function
    // returns.
    auto renderer = std::make_shared<QSvgRenderer>(SvgSymbolInliner::Of(root).ToDocument());
    if (!renderer->isValid() || renderer->viewBoxF().isEmpty())
        throw SvgUndrawableError("the picture cannot be drawn");
    if (!RendersAnyPixel(*renderer))
        throw SvgUndrawableError("the picture draws nothing");
    auto bean = std::make_shared<LumetraC::SVGBean>();
    bean->Width = static_cast<float>(XAtrExt::SizeComponent(root.Attribute(QStringLiteral("width"))));
    bean->Height = static_cast<float>(XAtrExt::SizeComponent(root.Attribute(QStringLiteral("height"))));
    auto node = std::make_shared<LumetraC::SVGNodeBean>();
    node->Opacity = 255;
    // The whole picture fills the bean's box as QtSvg lays it out: its view
    // box stretched over the width and height the file gives, else its own.
    const QRectF box = bean->Width > 0 && bean->Height > 0 ? QRectF(0, 0, bean->Width, bean->Height)
                                                           : renderer->viewBoxF();
    node->DrawingBounds = box;
    node->Drawing = [renderer, box](QPainter& painter) { renderer->render(&painter, box); };
    bean->AddNode(std::move(node));
    return bean;
}

QCoro::Task<std::shared_ptr<LumetraC::SVGBean>> SvgParser::ParseDrawingFile(IO::WFile file)
{
    // file is taken by value, so it lives in the coroutine frame while the opening is awaited.
    const std::unique_ptr<QIODevice> stream = co_await file.OpenAsync();
    co_return ParseDrawing(stream->readAll());
}

QCoro::Task<std::shared_ptr<LumetraC::SVGBean>> SvgParser::ParseSvgFile(IO::WFile file)
{
    // Read works on this object's members after the await, so the parser has to outlive the task.
    const std::unique_ptr<QIODevice> stream = co_await file.OpenAsync();
    co_return Read(SvgElement::Parse(*stream));
}

std::shared_ptr<LumetraC::SVGBean> SvgParser::Parse(const QByteArray& data) { return Read(SvgElement::Parse(data)); }

std::shared_ptr<LumetraC::SVGBean> SvgParser::Read(const SvgElement& root)
{
    if (!root.localName.contains(u"svg"))
        throw SvgFormatError("file not svg");
    m_bean = std::make_shared<LumetraC::SVGBean>();
    m_groupOpacity = 255;
    m_bean->Width = static_cast<float>(XAtrExt::SizeComponent(root.Attribute(QStringLiteral("width"))));
    m_bean->Height = static_cast<float>(XAtrExt::SizeComponent(root.Attribute(QStringLiteral("height"))));
    RefuseUndrawable(root);
    SvgElement document = SvgFlatDocument::Of(root);
    int texts = 0;
    // Must come before the walk: the text renderer is built from this document and finds its texts
    // by these ids.
    NameTexts(document, texts);
    // Points at a local, so it is cleared on both ways out of the walk, the throwing one included.
    m_document = &document;
    m_textRenderer.reset();
    m_textCount = 0;
    try {
        parseSvgDom(document);
    } catch (...) {
        m_document = nullptr;
        m_textRenderer.reset();
        m_bean.reset();
        throw;
    }
    m_document = nullptr;
    // The nodes hold their own shared pointers to the renderer, so their callbacks go on working.
    m_textRenderer.reset();
    if (!DrawsSomething(*m_bean)) {
        m_bean.reset();
        throw SvgUndrawableError("the picture draws nothing");
    }
    // Hands the bean over and leaves the member empty, so the parser keeps no share in it.
    return std::exchange(m_bean, nullptr);
}

void SvgParser::parseSvgDom(const SvgElement& element)
{
    const QString& name = element.localName;
    if (name == u"g") {
        ReadG(element);
    } else if (name == u"path") {
        ReadPath(element);
    } else if (SvgShapeGeometry::IsShape(name)) {
        ReadShape(element);
    } else if (name == u"text") {
        ReadText(element);
        return; // its spans are drawn with it
    } else if (name == u"linearGradient" || name == u"radialGradient") {
        const GradientBean read = Svg2BeanConverter::ReadGradient(element);
        auto gradient = std::make_shared<LumetraC::SVGGradient>();
        gradient->GradientType = static_cast<int>(read.gradientType);
        gradient->StartX = read.x;
        gradient->StartY = read.y;
        gradient->EndX = read.x1;
        gradient->EndY = read.y1;
        gradient->Radius = read.r;
        for (std::size_t i = 0; i < read.colors.size(); ++i)
            gradient->SetAt(read.positions[i], static_cast<int>(read.colors[i]));
        for (const float value : read.gradientTransformMatrix.value_or(std::vector<float>{}))
            gradient->AddTransfMatrixElement(value);
        m_bean->AddGradient(std::move(gradient), element.Attribute(QStringLiteral("id")));
    }
    for (const SvgElement& child : element.children) {
        if (child.localName != u"stop")
            parseSvgDom(child);
    }
}

void SvgParser::ReadG(const SvgElement& group)
{
    auto node = std::make_shared<LumetraC::SVGNodeBean>();
    if (const auto fill = XAtrExt::StyleValue(group.Attribute(QStringLiteral("style")), QStringLiteral("fill"))) {
        if (fill->isEmpty())
            throw SvgFormatError("a group's style has an empty fill");
        if (fill->startsWith(u'#'))
            node->FillColor = static_cast<int>(XAtrExt::HexToUInt(*fill));
        else if (fill->startsWith(u"none"))
            node->FillNone = true;
    }
    m_groupOpacity = Svg2BeanConverter::ReadOpacity(group, 255);
    node->Opacity = static_cast<int>(m_groupOpacity);
    m_bean->AddNode(std::move(node));
}

void SvgParser::ReadShape(const SvgElement& shape)
{
    const std::optional<QString> data = SvgShapeGeometry::PathData(shape);
    if (!data)
        return;
    // Works on a copy that gains a d attribute and keeps the shape's other attributes, so that
    // ReadPath can treat it like any path.
    SvgElement path = shape;
    path.attributes.insert(QStringLiteral("d"), *data);
    ReadPath(path);
}

void SvgParser::ReadText(const SvgElement& text)
{
    // Counted before any return, because a text that is left out has its number from NameTexts as
    // well; skipping one would shift the ids of those after it.
    const QString id = TextId(m_textCount++);
    // Built at the first text and used for those that follow, so a picture without text needs no
    // second renderer.
    if (!m_textRenderer) {
        m_textRenderer = std::make_shared<QSvgRenderer>(m_document->ToDocument());
        if (!m_textRenderer->isValid())
            throw SvgUndrawableError("the text cannot be drawn");
    }
    const QRectF bounds = m_textRenderer->boundsOnElement(id);
    if (bounds.isEmpty())
        return;
    auto node = std::make_shared<LumetraC::SVGNodeBean>();
    node->Opacity = static_cast<int>(Svg2BeanConverter::ReadOpacity(text, m_groupOpacity));
    node->DrawingBounds = bounds;
    // Copies the shared pointer and not this, as Read drops the member when it finishes.
    node->Drawing = [renderer = m_textRenderer, id, bounds](QPainter& painter) {
        renderer->render(&painter, id, bounds);
    };
    m_bean->AddNode(std::move(node));
}

void SvgParser::ReadPath(const SvgElement& path)
{
    if (!path.HasAttribute(QStringLiteral("d")))
        throw SvgFormatError("a path has no \"d\"");
    const NodeBean read = Svg2BeanConverter::ReadPath(path, m_groupOpacity);
    auto node = std::make_shared<LumetraC::SVGNodeBean>();
    node->Opacity = read.opacity;
    // A gradient takes precedence over a colour. When the file sets no fill, FillColor and
    // FillNone keep the node's defaults.
    if (read.shader != NodeBean::NoShader)
        node->GradientID = read.shader;
    else if (read.paint->fillNone)
        node->FillNone = true;
    else if (read.paint->fillSet)
        node->FillColor = static_cast<int>(read.paint->fillColor);
    // A width of 0 means no outline, and the stroke fields stay at their defaults.
    if (read.paint->lineWidth > 0) {
        node->StrokeColor = static_cast<int>(read.paint->strokeColor);
        node->StrokeWidth = read.paint->lineWidth;
    }
    // The bean counts caps as 0 flat, 1 square, 2 round, and joins below as 0 miter, 1 bevel, 2
    // round; a style that is neither of the two tested falls to 0.
    node->StrokeCapStyle = read.paint->lineCapStyle == Qt::RoundCap ? 2 : read.paint->lineCapStyle == Qt::SquareCap ? 1 : 0;
    node->StrokeJoinStyle = read.paint->lineJoinStyle == Qt::RoundJoin ? 2 : read.paint->lineJoinStyle == Qt::BevelJoin ? 1 : 0;

    bool closed = false;
    for (const PathSegment& segment : SvgPathGeometry::Segments(read.pathData)) {
        SVGNodeCommands command;
        switch (segment.kind) {
        case PathSegment::Move: command.Command = SVGNodeCommands::MoveTo; break;
        case PathSegment::Line: command.Command = SVGNodeCommands::LineTo; break;
        case PathSegment::Cubic:
            // A curve puts its control points in X, Y and X1, Y1 and its end in X2, Y2, whereas a
            // move or line has its end in X, Y.
            command.Command = SVGNodeCommands::CubicTo;
            command.X = static_cast<float>(segment.c1.x());
            command.Y = static_cast<float>(segment.c1.y());
            command.X1 = static_cast<float>(segment.c2.x());
            command.Y1 = static_cast<float>(segment.c2.y());
            command.X2 = static_cast<float>(segment.end.x());
            command.Y2 = static_cast<float>(segment.end.y());
            break;
        case PathSegment::Close: command.Command = SVGNodeCommands::Close; break;
        }
        if (segment.kind == PathSegment::Move || segment.kind == PathSegment::Line) {
            command.X = static_cast<float>(segment.end.x());
            command.Y = static_cast<float>(segment.end.y());
        }
        // Only the last segment decides: "M L Z M L" ends open although its first part is closed.
        // A path without segments counts as open too.
        closed = segment.kind == PathSegment::Close;
        node->AddNodeCommand(command);
    }
    if (!closed)
        node->AddNodeCommand(SVGNodeCommands{SVGNodeCommands::OpenEnd});
    m_bean->AddNode(std::move(node));
}

} // namespace Quorbel::Lumetra
