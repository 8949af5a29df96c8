#pragma once

#include <QList>
#include <QPointF>

class QWidget;

namespace Quorbel::Platform {

// Whether pointer input reaches an element; an element that is not hit-test
// visible lets input pass to what lies below it. Setting it applies to the
// element and the children it has at that moment (Qt would still deliver to
// children); the search below skips the whole subtree.
bool IsHitTestVisible(const QWidget* element);
void SetIsHitTestVisible(QWidget* element, bool visible);

// The elements under point (in root's coordinates) inside root, root
// included, topmost first: only shown, hit-test visible elements whose
// rectangle holds the point.
QList<QWidget*> FindElementsInHostCoordinates(QPointF point, QWidget* root);

} // namespace Quorbel::Platform
