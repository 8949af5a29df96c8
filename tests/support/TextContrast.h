#pragma once

#include <QColor>
#include <QRect>

#include <string>
#include <vector>

class QImage;
class QWidget;

namespace Quorbel::Testing {

// WCAG's relative luminance of an opaque colour (0 black … 1 white) and the
// contrast ratio of two colours, (lighter + 0.05) / (darker + 0.05), from 1 to 21.
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& first, const QColor& second);

// What a drawn text area holds: its background, taken as the area's most
// frequent colour, and how many of its pixels stand against that background
// at the given contrast ratio or better.
struct TextContrast {
    QColor background;
    int pixelsAtRatio = 0;
    double bestRatio = 1;
};
TextContrast MeasureTextContrast(const QImage& image, const QRect& area, double ratio = 4.5);

// The area of a widget inside its window's grab, in the grab's pixels.
QRect AreaInWindow(const QWidget& widget);

// Every text shown inside root, each label and each enabled button with a
// text, measured in one grab of the window with the buttons' icons left out
// (their light strokes would pass for text): a line for each whose area holds
// fewer than readablePixels pixels at the ratio against its background, none
// when all read (lines gtest prints as they are).
std::vector<std::string> UnreadableTexts(QWidget& root, int readablePixels = 20, double ratio = 4.5);

} // namespace Quorbel::Testing
