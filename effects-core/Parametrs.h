#pragma once
// The parameter set of the effect chosen on the effect page: slider labels,
// ranges and values, radio groups and their selections, colour and gradient
// buttons, the check box, the effect centre and the overlay images. The
// parameter table fills the page's instance; every worker run reads its own
// copy made by Clone, so later changes on the page never reach a run.
//
// An array the table did not give is absent (std::nullopt). Brushes and
// overlay pixel arrays are shared objects: a copy refers to the same ones.
#include <QBrush>
#include <QLinearGradient>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Quorbel {

class Parametrs {
public:
    template <class T>
    using Array = std::optional<std::vector<T>>;

    Parametrs();

    // The copy for a worker run: numbers, selections, colours and the colour
    // list by value; brushes and overlay pixels shared. A slider array that
    // is absent here holds the constructor's placeholders in the copy.
    Parametrs Clone() const;

    bool operator==(const Parametrs&) const = default;

    bool mipmapMode = false;
    int32_t rbtnValue = 0;
    // The colour-mixer weights of the run, 8 bytes.
    std::vector<uint8_t> colorList;
    double effectCursorX = 0;
    double effectCursorY = 0;
    Array<QString> radioBtnName;
    // [group][button]: two radio groups side by side.
    Array<std::vector<QString>> radioBtnNameTwo;
    // The selected button of each radio group, counted from 1.
    Array<int32_t> btnValues;
    std::optional<QString> sliderName;
    Array<QString> namesSlider;
    Array<float> defaultValue;
    Array<int32_t> minValue;
    Array<int32_t> maxValue;
    Array<std::shared_ptr<QBrush>> brush;
    Array<std::shared_ptr<QLinearGradient>> brushButneList;
    // Packed 0xRRGGBB, one per colour button.
    Array<int32_t> colorBtns;
    bool isChek = true;
    bool isNoteSetings = false;
    // Overlay i: its 32-bit pixels and size. Always the same length.
    std::vector<std::shared_ptr<std::vector<uint8_t>>> picselsWB;
    std::vector<int32_t> picselsWBWidth;
    std::vector<int32_t> picselsWBHight;
};

}  // namespace Quorbel
