#include "controls/badges/NewFeature.h"

#include "texts/AppResources.h"

namespace Quorbel {

NewFeature::NewFeature(QWidget* parent) : QLabel(AppResources::gen_new().toUpper(), parent)
{
    setObjectName(QStringLiteral("NewFeature"));
    // Its own sheet, so that the page's sheet does not turn it into plain text.
    setStyleSheet(QStringLiteral("background: #e83f6f; color: white; border-radius: 3px; padding: 1px 4px; "
                                 "font-size: 9px; font-weight: bold;"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

} // namespace Quorbel
