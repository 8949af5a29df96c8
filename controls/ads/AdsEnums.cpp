/*
 * Turns a video ad moment into its settings key; values other than editor give "quorbel_share".
 */
#include "controls/ads/AdsEnums.h"

namespace Quorbel {

QString AdsEnumName(AdsEnum type)
{
    return type == AdsEnum::editor ? QStringLiteral("editor") : QStringLiteral("quorbel_share");
}

} // namespace Quorbel
