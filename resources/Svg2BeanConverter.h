#pragma once

#include "resources/SvgBean.h"
#include "resources/SvgElement.h"

#include <QIODevice>

namespace Quorbel::Svg {

// Reads an SVG document into the bean the drawing control shows: every path
// element, wherever it stands, with its paint, opacity and path data as
// written, and the linear and radial gradients by id. Groups set the opacity
// of the paths after them that have none of their own. Other shapes (rect,
// circle, text, …) are passed by; their content is still searched.
class Svg2BeanConverter {
public:
    // Throws SvgFormatError (not XML, "file not svg", a value that does not
    // read); no half-read bean is handed out.
    bool parseFile2Bean(QIODevice& stream, SvgBean& bean);
    SvgBean Parse(const SvgElement& root);

    // The readers of one path's paint and of one gradient, shared with the
    // drawing engine's reader. groupOpacity (0..255) stands for a path
    // without an opacity of its own.
    static NodeBean ReadPath(const SvgElement& path, float groupOpacity);
    static GradientBean ReadGradient(const SvgElement& gradient);
    // The opacity attribute times 255; groupOpacity when it is absent.
    static float ReadOpacity(const SvgElement& element, float groupOpacity);

    static constexpr short pixelsPerInch = 120;

private:
    void parseSvgDom(const SvgElement& element);

    SvgBean m_bean;
    float m_currentGroupOpacity = 255;
};

} // namespace Quorbel::Svg
