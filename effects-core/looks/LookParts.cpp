/*
 * Builds the small values that look records are written with: texts, label lists, the fade slider,
 * opaque colours and centre-placing parameter sets. Each function makes a new value from its
 * arguments and shares no state.
 */
#include "effects-core/looks/LookParts.h"

namespace Quorbel::Looks {

QString Literal(const char* text)
{
    return QString::fromUtf8(text);
}

std::vector<QString> Labels(std::initializer_list<const char*> texts)
{
    std::vector<QString> labels;
    for (const char* text : texts) {
        labels.push_back(Literal(text));
    }
    return labels;
}

LookSlider Fade(float value)
{
    return {CS::fade(), value, 0, 100};
}

QColor Rgb(uint32_t rgb)
{
    // The OR sets the alpha byte: 0x008000 becomes 0xFF008000.
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb));
}

LookParameters CentreParameters(std::vector<LookSlider> sliders, bool EffectParameterTable::*flag)
{
    return {.sliders = std::move(sliders), .pageChange = LookPageChange::CentreCursor, .flag = flag};
}

}  // namespace Quorbel::Looks
