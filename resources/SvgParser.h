#pragma once

#include "core/files/WFile.h"
#include "platform/drawing/SVGBean.h"

#include <qcoro/qcorotask.h>

#include <memory>

class QSvgRenderer;

namespace Quorbel::Svg {
struct SvgElement;
}

namespace Quorbel::Lumetra {

// Reads the SVG files of stickers, clip art, shape masks and lens flares
// into the drawing engine's picture, shape by shape as SvgFlatDocument lays
// the file out (what defs hold drawn only where a use names it, transforms
// and style-sheet classes applied): paths as move, line, cubic and close
// commands (quadratic curves and arcs included), the basic shapes as the
// paths they stand for, text drawn by QtSvg, and gradients by id. One parser can read
// many files in turn; each file and each path starts at (0, 0).
class SvgParser {
public:
    // Fails with Svg::SvgFormatError or the file's own error; with
    // Svg::SvgUndrawableError for a picture that holds an element it cannot
    // draw (an image, a use of another file, a foreign object) or that draws
    // nothing at all.
    QCoro::Task<std::shared_ptr<LumetraC::SVGBean>> ParseSvgFile(IO::WFile file);
    std::shared_ptr<LumetraC::SVGBean> Parse(const QByteArray& data);
    // The whole picture drawn by QtSvg, for where only its look counts (a
    // sticker drawn once into a picture): one node that draws the file into
    // the bean's box, its uses of symbols drawn in place (SvgSymbolInliner).
    // Fails as ParseSvgFile does for what cannot be drawn or is no picture,
    // and with Svg::SvgUndrawableError when QtSvg would draw no pixel of it.
    QCoro::Task<std::shared_ptr<LumetraC::SVGBean>> ParseDrawingFile(IO::WFile file);
    static std::shared_ptr<LumetraC::SVGBean> ParseDrawing(const QByteArray& data);
    // Throws Svg::SvgUndrawableError when the document holds an element the
    // reader cannot draw; QtSvg must not meet one either (it would open the
    // file an image names).
    static void RefuseUndrawable(const Svg::SvgElement& element);

    static constexpr short pixelsPerInch = 120;

private:
    std::shared_ptr<LumetraC::SVGBean> Read(const Svg::SvgElement& root);
    void parseSvgDom(const Svg::SvgElement& element);
    void ReadG(const Svg::SvgElement& group);
    void ReadPath(const Svg::SvgElement& path);
    void ReadShape(const Svg::SvgElement& shape);
    void ReadText(const Svg::SvgElement& text);

    std::shared_ptr<LumetraC::SVGBean> m_bean;
    float m_groupOpacity = 255;
    // The document with every text element named, drawn by QtSvg one text
    // at a time; made when the first text is met.
    const Svg::SvgElement* m_document = nullptr;
    std::shared_ptr<QSvgRenderer> m_textRenderer;
    int m_textCount = 0;
};

} // namespace Quorbel::Lumetra
