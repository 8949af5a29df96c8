#pragma once

#include <QPainterPath>
#include <QString>

#include <stdexcept>

namespace Quorbel::Platform {

class PathMarkupError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The vector path mini-language of the views' Path data: an optional fill
// rule (F0 even-odd, the default, or F1 nonzero) followed by the commands M,
// L, H, V, C, S, Q, T, A and Z, upper case absolute and lower case relative to
// the current point; a command's parameters may repeat without repeating the
// letter (after M they are lines). Arcs become cubic curves.
struct PathMarkup {
    PathMarkup() = delete;

    // Fails with PathMarkupError, naming the position, for markup that is not
    // well formed.
    static QPainterPath Parse(const QString& markup);
};

} // namespace Quorbel::Platform
