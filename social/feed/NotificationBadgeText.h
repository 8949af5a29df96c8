#pragma once

#include <QString>

namespace Quorbel {

// The bell button's text of a community section: the unseen own
// notifications as a number ("99+" from 100 on), else a plain marker when
// only followed users have news.
inline QString NotificationBadgeText(int ownCount, int followingCount)
{
    QString text = QStringLiteral("Notifications");
    if (ownCount > 0)
        text += QLatin1Char(' ') + (ownCount >= 100 ? QStringLiteral("99+") : QString::number(ownCount));
    else if (followingCount > 0)
        text += QStringLiteral(" •");
    return text;
}

} // namespace Quorbel
