#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

#include <functional>

namespace Quorbel::Editor::Effects {

// The engine's eye operations change only the pixels inside their circle,
// yet walk and copy the whole picture. Run on the circle's square alone, a
// step on a photo of many megapixels costs a small crop instead.
//
// The square holds the whole circle plus a margin, so that the operation's
// own bounds fall inside it exactly as they do on the full picture.
QRect CircleSquare(QSize picture, QPointF centre, double radius);

// Runs op on the square around the circle: src the square as it is, dst a
// copy of it to write into, local the centre (truncated to whole pixels, as
// the engine takes it) in the square's coordinates. dst is put back into
// pixels. op's answer is passed on; pixels is unchanged when it fails.
bool RunInCircle(QImage& pixels, QPointF centre, double radius,
                 const std::function<bool(const QImage& src, QImage& dst, QPointF local)>& op);

} // namespace Quorbel::Editor::Effects
