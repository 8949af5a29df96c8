#pragma once

namespace LumetraC {

// The thirteen tonal values of the colour brush, each at its neutral value
// by default.
struct ToneSettings {
    float BrightnessValue = 0;  // -1..1
    float ContrastValue = 0;    // -1..1
    float HighlightValue = 0;   // -1..1
    float ShadowValue = 0;      // -1..1
    float SaturationValue = 1;  // 0 grey .. 1 unchanged .. 2
    float HueValue = 0;         // degrees
    float TemperatureValue = 0; // -1 cold .. 1 warm
    float TintValue = 0;        // -1 magenta .. 1 green
    float ColorizeValue = -1;   // hue in degrees; negative: off
    float GrayValue = 0;        // 0..1 towards black and white
    float SharpenValue = 0;     // 0..100
    float BlurValue = 0;        // 0..100
    float VignetteValue = 0;    // 0..100

    bool IsNeutral() const;
};

} // namespace LumetraC
