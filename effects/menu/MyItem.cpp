/*
 * Stores the state of one menu entry and announces each set by property name, after the new value
 * is in place, so a subscriber that reads back gets it. The two settings visibilities are not
 * stored but computed from hasSettings and selected, which is why a change of either one announces
 * both names.
 */
#include "effects/menu/MyItem.h"

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

using Platform::Visibility;

void MyItem::SetText(const QString& value)
{
    text = value;
    OnPropertyChanged(QStringLiteral("Text"));
}

void MyItem::SetImageSource(const QImage& value)
{
    imageSource = value;
    OnPropertyChanged(QStringLiteral("ImageSource"));
}

void MyItem::SetIndex(int32_t value)
{
    index = value;
    OnPropertyChanged(QStringLiteral("Index"));
}

void MyItem::SetBorderBrush(const QColor& value)
{
    borderBrush = value;
    OnPropertyChanged(QStringLiteral("BorderBrush"));
}

void MyItem::SetBorderThikness(const QMarginsF& value)
{
    borderThikness = value;
    OnPropertyChanged(QStringLiteral("BorderThikness"));
}

void MyItem::SetNewFeatureVisibility(Visibility value)
{
    newFeatureVisibility = value;
    OnPropertyChanged(QStringLiteral("NewFeatureVisibility"));
}

Visibility MyItem::HasSettings() const
{
    // An unselected entry hides the marker whatever is stored, and selecting it brings the stored
    // value back.
    return selected ? hasSettings : Visibility::Collapsed;
}

void MyItem::SetHasSettings(Visibility value)
{
    hasSettings = value;
    OnPropertyChanged(QStringLiteral("HasSettings"));
    OnPropertyChanged(QStringLiteral("SettingsVisiblity"));
}

Visibility MyItem::SettingsVisiblity() const
{
    // Selected with settings gives Collapsed here and Visible from HasSettings; the other
    // combinations give the reverse.
    return selected && hasSettings == Visibility::Visible ? Visibility::Collapsed : Visibility::Visible;
}

void MyItem::SetSelected(bool value)
{
    selected = value;
    OnPropertyChanged(QStringLiteral("HasSettings"));
    OnPropertyChanged(QStringLiteral("SettingsVisiblity"));
}

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
