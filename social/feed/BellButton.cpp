#include "social/feed/BellButton.h"

#include "shell/widgets/VectorResource.h"
#include "texts/AppResources.h"

#include <QPushButton>

namespace Quorbel {

QPushButton* BellButton::Create()
{
    auto* const bell = new QPushButton;
    bell->setObjectName(QStringLiteral("NotificationButton"));
    // A screen reader reads the bell by its tool tip's words, in the
    // user's language.
    bell->setToolTip(AppResources::gen_notification());
    bell->setAccessibleName(AppResources::gen_notification());
    bell->setFlat(true);
    bell->setCursor(Qt::PointingHandCursor);
    bell->setFixedSize(Size, Size);
    bell->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: %1px; background: transparent; }"
                                       "QPushButton:hover { background: rgba(255, 255, 255, 30); }"
                                       "QPushButton:pressed { background: rgba(255, 255, 255, 60); }")
                            .arg(Size / 2));
    // The icon lets the pointer through, so a click anywhere on the round
    // button is the button's.
    auto* const icon = new VectorResource(bell);
    icon->setObjectName(QStringLiteral("NotificationIcon"));
    icon->SetResourceName(QStringLiteral("PSettingsBell"));
    const int inset = (Size - IconSize) / 2;
    icon->setGeometry(inset, inset, IconSize, IconSize);
    return bell;
}

} // namespace Quorbel
