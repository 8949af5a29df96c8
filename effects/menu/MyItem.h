#pragma once
// One entry of a chooser menu category: its thumbnail and caption, its
// position in the category, its border, the "new" marker and the settings
// marker. Every setter stores the value and announces it, also when the value
// does not change, so a view bound to the entry never misses a set.
#include "core/events/NotifyPropertyChanged.h"
#include "platform/ui/Visibility.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QString>

#include <cstdint>

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

class MyItem : public NotifyPropertyChanged {
public:
    const QString& Text() const { return text; }
    void SetText(const QString& value);

    // The thumbnail; a null image while none is loaded.
    const QImage& ImageSource() const { return imageSource; }
    void SetImageSource(const QImage& value);

    // The entry's position within its category; the menu compares it with
    // the list's selected index, so it must equal that position.
    int32_t Index() const { return index; }
    void SetIndex(int32_t value);

    const QColor& BorderBrush() const { return borderBrush; }
    void SetBorderBrush(const QColor& value);

    const QMarginsF& BorderThikness() const { return borderThikness; }
    void SetBorderThikness(const QMarginsF& value);

    // Visible gives the entry, and its category button, the "new" badge.
    Platform::Visibility NewFeatureVisibility() const { return newFeatureVisibility; }
    void SetNewFeatureVisibility(Platform::Visibility value);

    // What the settings marker shows: Collapsed unless the entry is selected
    // and has settings. The setter stores whether it has settings at all.
    Platform::Visibility HasSettings() const;
    void SetHasSettings(Platform::Visibility value);
    // The complement of HasSettings in every state.
    Platform::Visibility SettingsVisiblity() const;

    // Set by the menu on every announced selection. Announces the two
    // settings visibilities, which follow it.
    bool Selected() const { return selected; }
    void SetSelected(bool value);

private:
    QString text;
    QImage imageSource;
    int32_t index = 0;
    QColor borderBrush = QColor(Qt::white);
    QMarginsF borderThikness{1, 1, 1, 1};
    Platform::Visibility newFeatureVisibility = Platform::Visibility::Collapsed;
    Platform::Visibility hasSettings = Platform::Visibility::Visible;
    bool selected = false;
};

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
