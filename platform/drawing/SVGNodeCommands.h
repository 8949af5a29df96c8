#pragma once

namespace LumetraC {

// One drawing command of an SVG path node.
//   1 move to (X, Y)            2 line to (X, Y)
//   3 cubic curve: control points (X, Y) and (X1, Y1), end point (X2, Y2)
//   4 smooth cubic curve: second control point (X, Y), end point (X1, Y1);
//     the first control point mirrors the previous curve's second one
//   5 close the path
//  -256 end of a path that was left open
struct SVGNodeCommands {
    static constexpr int MoveTo = 1;
    static constexpr int LineTo = 2;
    static constexpr int CubicTo = 3;
    static constexpr int SmoothCubicTo = 4;
    static constexpr int Close = 5;
    static constexpr int OpenEnd = -256;

    int Command = 0;
    float X = 0, Y = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

} // namespace LumetraC
