#pragma once

#include "core/files/WFile.h"
#include "platform/drawing/SVGBean.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace Quorbel::Svg {
struct SvgElement;
}

namespace Quorbel::Lumetra {

// Reads the SVG files of stickers, clip art, shape masks and lens flares
// into the drawing engine's picture: groups (whose fill the paths after them
// take when they have none), paths as move, line, cubic and close commands
// (quadratic curves and arcs included), and gradients by id. One parser can
// read many files in turn; each file and each path starts at (0, 0).
class SvgParser {
public:
    // Fails with Svg::SvgFormatError or the file's own error.
    QCoro::Task<std::shared_ptr<LumetraC::SVGBean>> ParseSvgFile(IO::WFile file);
    std::shared_ptr<LumetraC::SVGBean> Parse(const QByteArray& data);

    static constexpr short pixelsPerInch = 120;

private:
    std::shared_ptr<LumetraC::SVGBean> Read(const Svg::SvgElement& root);
    void parseSvgDom(const Svg::SvgElement& element);
    void ReadG(const Svg::SvgElement& group);
    void ReadPath(const Svg::SvgElement& path);

    std::shared_ptr<LumetraC::SVGBean> m_bean;
    float m_groupOpacity = 255;
};

} // namespace Quorbel::Lumetra
