// Incremental Delaunay triangulation of a point set on the quad-edge
// structure, used by the low-poly mosaic.
#pragma once

#include <cstdint>
#include <vector>

namespace Filterwerk {

// One face of the subdivision: its three corners in the order in which the
// face's boundary is walked.
struct Triangle {
    float x1, y1, x2, y2, x3, y3;
};

// Triangulates `count` points (x, y pairs in `points`) inserted in array order
// into a subdivision over the rectangle. The list holds every face, including
// those touching the three enclosing vertices and the outer face; callers
// drop what they do not want. Points that coincide with an earlier point are
// dropped; points on an existing edge split it. Throws std::bad_alloc when
// memory runs out.
std::vector<Triangle> triangulate(float rect_x, float rect_y, float rect_width, float rect_height,
                                  const float* points, int32_t count);

namespace DelaunayPredicates {
// Sign of (b - a) x (c - a): +1 when a, b, c turn counter-clockwise in a
// y-up frame. Exact for every float input whose coordinates fit a common
// 62-bit fixed-point grid (all image coordinates do).
int orientation(float ax, float ay, float bx, float by, float cx, float cy);
// Sign of |a|^2 area(b,c,p) - |b|^2 area(a,c,p) + |c|^2 area(a,b,p)
// - |p|^2 area(a,b,c): positive when p lies inside the circle through a, b, c
// taken counter-clockwise. Exact under the same condition.
int in_circle(float ax, float ay, float bx, float by, float cx, float cy, float px, float py);
} // namespace DelaunayPredicates

} // namespace Filterwerk
