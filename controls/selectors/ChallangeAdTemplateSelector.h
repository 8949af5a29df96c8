#pragma once

#include "controls/selectors/AdTemplateSelector.h"

namespace Quorbel {

// The contest lists' ad slots, chosen as in every list with ads.
class ChallangeAdTemplateSelector : public AdTemplateSelector {};

} // namespace Quorbel
