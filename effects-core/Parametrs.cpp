#include "effects-core/Parametrs.h"

namespace Quorbel {

namespace {

// Keeps the target's own value when the source array is absent.
template <class T>
void CopyGiven(const Parametrs::Array<T>& source, Parametrs::Array<T>& target)
{
    if (source) {
        target = source;
    }
}

}  // namespace

Parametrs::Parametrs()
    : colorList(8, 0),
      namesSlider(std::vector<QString>{QStringLiteral("dfhajkshf"), QStringLiteral("jkafgdfh"),
                                       QStringLiteral("uisdghxciu"), QStringLiteral("asdafgsdf")}),
      defaultValue(std::vector<float>{125, 125, 230, 547}),
      minValue(std::vector<int32_t>{1, 2, 3, 4}),
      maxValue(std::vector<int32_t>{150, 800, 300, 490}),
      picselsWB{std::make_shared<std::vector<uint8_t>>(1, 0)},
      picselsWBWidth{0},
      picselsWBHight{0}
{
}

Parametrs Parametrs::Clone() const
{
    Parametrs copy;
    copy.rbtnValue = rbtnValue;
    copy.effectCursorX = effectCursorX;
    copy.effectCursorY = effectCursorY;
    copy.mipmapMode = mipmapMode;
    copy.isChek = isChek;
    copy.isNoteSetings = isNoteSetings;
    copy.sliderName = sliderName;
    // A run reads its colour mixer from its own copy, never from the page's
    // list, which the UI thread may be changing.
    copy.colorList = colorList;
    CopyGiven(radioBtnName, copy.radioBtnName);
    CopyGiven(radioBtnNameTwo, copy.radioBtnNameTwo);
    CopyGiven(brush, copy.brush);
    CopyGiven(brushButneList, copy.brushButneList);
    CopyGiven(colorBtns, copy.colorBtns);
    CopyGiven(btnValues, copy.btnValues);
    CopyGiven(defaultValue, copy.defaultValue);
    CopyGiven(namesSlider, copy.namesSlider);
    CopyGiven(minValue, copy.minValue);
    CopyGiven(maxValue, copy.maxValue);
    copy.picselsWB = picselsWB;
    copy.picselsWBWidth = picselsWBWidth;
    copy.picselsWBHight = picselsWBHight;
    return copy;
}

}  // namespace Quorbel
