/*
 * Holds the one shared sender of both slider events, made on first use, and lets callers drop or
 * detect its subscribers.
 */
#include "controls/colors/ColorSliderEvents.h"

#include <QMetaMethod>

namespace Quorbel::ColorPicker {

ColorSliderEvents& ColorSliderEvents::Instance()
{
    static ColorSliderEvents events;
    return events;
}

void ColorSliderEvents::Clear()
{
    // A null receiver and slot match every connection of the signal, whoever made it.
    disconnect(this, &ColorSliderEvents::RGBSliderChange, nullptr, nullptr);
    disconnect(this, &ColorSliderEvents::HSBSliderChange, nullptr, nullptr);
}

bool ColorSliderEvents::HasRGBSubscribers() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ColorSliderEvents::RGBSliderChange));
}

bool ColorSliderEvents::HasHSBSubscribers() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ColorSliderEvents::HSBSliderChange));
}

} // namespace Quorbel::ColorPicker
