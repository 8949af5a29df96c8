#pragma once

class QWidget;

namespace Quorbel::Platform {

// Whether an element takes part in layout and drawing; a collapsed element
// takes no space.
enum class Visibility {
    Visible,
    Collapsed,
};

inline Visibility ToVisibility(bool visible) { return visible ? Visibility::Visible : Visibility::Collapsed; }

// The element's own setting (not whether an ancestor hides it).
Visibility GetVisibility(const QWidget* element);
void SetVisibility(QWidget* element, Visibility visibility);

// Opacity 0 … 1 of an element and its children, drawn through an opacity
// effect that is added on first use; 1 when none was set. Values outside the
// range are clamped.
double GetOpacity(const QWidget* element);
void SetOpacity(QWidget* element, double opacity);

} // namespace Quorbel::Platform
