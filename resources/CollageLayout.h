#pragma once

#include "resources/CollageControls.h"

#include <QSize>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Quorbel::Resources {

// A vertex of a collage cell outline, as a fraction of the collage: x from
// the left edge (0) to the right (1), y from the top (0) down to the bottom (1).
struct CollagePoint {
    float X = 0;
    float Y = 0;
    bool operator==(const CollagePoint&) const = default;
};

using CollagePaths = std::vector<std::vector<CollagePoint>>;
using CollageHandles = std::vector<std::vector<CollageControls>>;

// A collage template whose layout text does not read; what() names the
// string, the piece and what is wrong with it.
class CollageLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The geometry of a collage grid template, read from its layout text: one
// `paths` string per cell ("x,y" vertices separated by single spaces, further
// fields of a vertex ignored) and one `controls` string per handle ("cell,
// vertex,tag" entries separated by single spaces). Numbers are read with "."
// as the decimal point whatever the user's language.
//
// Each side is read on first use and kept: every later read hands out the
// same rows. A read that fails keeps nothing, so the next one fails the same
// way. Absent text gives no rows (nullptr), an empty list an empty table.
class CollageLayout {
public:
    CollageLayout(std::optional<QStringList> paths, std::optional<QStringList> controls);

    // Throw CollageLayoutError for text that does not read.
    std::shared_ptr<const CollagePaths> PathsPoints() const;
    std::shared_ptr<const CollageHandles> ControlsPoints() const;

    static CollagePaths ReadPaths(const QStringList& paths);
    static CollageHandles ReadControls(const QStringList& controls);

    // The pixel size of a collage canvas for a template of this width and
    // height: taken as pixels when the width is greater than 1, else the
    // ratio with the longer side 1024.
    static QSize CanvasSize(double width, double height);

private:
    std::optional<QStringList> m_paths;
    std::optional<QStringList> m_controls;
    mutable std::shared_ptr<const CollagePaths> m_pathsPoints;
    mutable std::shared_ptr<const CollageHandles> m_controlsPoints;
};

} // namespace Quorbel::Resources
