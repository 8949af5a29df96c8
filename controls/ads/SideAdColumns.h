#pragma once

class QWidget;

namespace Quorbel {

// The content between two ad columns of the given width: each column an
// empty slot with a layout for its ad, hidden until the page shows it.
// Returns the new row holding the three.
QWidget* BetweenSideAds(QWidget* left, QWidget* content, QWidget* right, int width);

} // namespace Quorbel
