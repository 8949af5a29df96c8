#pragma once

#include <QString>

namespace Quorbel {

// Equal texts for the records' setters: the same characters, and both absent
// (null) or both present; an absent text differs from an empty one.
inline bool SameText(const QString& a, const QString& b) { return a == b && a.isNull() == b.isNull(); }

} // namespace Quorbel
