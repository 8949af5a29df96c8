#pragma once

#include "controls/colors/HSBColor.h"
#include "controls/colors/RGBColor.h"

#include <QObject>

namespace Quorbel::ColorPicker {

// The two process-wide events through which a colour picker dialog pushes its
// colour into every RGB and HSB slider page: each page subscribes when it is
// built, and Clear (called when a dialog closes) drops every subscription.
class ColorSliderEvents : public QObject {
    Q_OBJECT

public:
    static ColorSliderEvents& Instance();

    void Clear();
    bool HasRGBSubscribers() const;
    bool HasHSBSubscribers() const;

signals:
    void RGBSliderChange(QObject* sender, const Quorbel::ColorPicker::RGBColor& e);
    void HSBSliderChange(QObject* sender, const Quorbel::ColorPicker::HSBColor& e);
};

} // namespace Quorbel::ColorPicker
