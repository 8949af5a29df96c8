#pragma once

#include <qnamespace.h>

namespace Quorbel::Svg {

enum class SVGFileType { SVG = 0, Bin = 1 };
enum class PathDrawingMode { Fill = 0, EOFill = 1, Stroke = 2, FillStroke = 3, EOFillStroke = 4 };

// How one path of an SVG document is painted. Colours are 0xRRGGBB. A path
// whose fill is "none" has fillNone set and is drawn as an outline only;
// fillSet tells a colour written in the file from the default black.
struct Paint {
    Qt::PenJoinStyle lineJoinStyle = Qt::MiterJoin;
    Qt::PenCapStyle lineCapStyle = Qt::FlatCap;
    quint32 fillColor = 0;
    float lineWidth = 0;
    quint32 strokeColor = 0;
    PathDrawingMode pathDrawingMode = PathDrawingMode::Stroke;
    bool fillNone = false;
    bool fillSet = false;
};

} // namespace Quorbel::Svg
