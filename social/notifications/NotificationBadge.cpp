#include "social/notifications/NotificationBadge.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace Quorbel {

namespace {

constexpr int OwnBadgeSize = 14;
constexpr int FollowingMarkSize = 8;

} // namespace

NotificationBadge NotificationBadge::Attach(QWidget* bell)
{
    NotificationBadge badge;
    badge.NewOwnNotificationsBoreder = new QFrame(bell);
    badge.NewOwnNotificationsBoreder->setObjectName(QStringLiteral("NewOwnNotificationsBoreder"));
    badge.NewOwnNotificationsBoreder->setFixedSize(OwnBadgeSize + 4, OwnBadgeSize);
    badge.NewOwnNotificationsBoreder->setStyleSheet(
        QStringLiteral("#NewOwnNotificationsBoreder { background: #e8344e; border-radius: 7px; }"));
    auto* const layout = new QHBoxLayout(badge.NewOwnNotificationsBoreder);
    layout->setContentsMargins(0, 0, 0, 0);
    badge.OwnNotificationsCountBlock = new QLabel(badge.NewOwnNotificationsBoreder);
    badge.OwnNotificationsCountBlock->setObjectName(QStringLiteral("OwnNotificationsCountBlock"));
    badge.OwnNotificationsCountBlock->setAlignment(Qt::AlignCenter);
    badge.OwnNotificationsCountBlock->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    layout->addWidget(badge.OwnNotificationsCountBlock);
    badge.NewFollowingNotificationsBoreder = new QFrame(bell);
    badge.NewFollowingNotificationsBoreder->setObjectName(QStringLiteral("NewFollowingNotificationsBoreder"));
    badge.NewFollowingNotificationsBoreder->setFixedSize(FollowingMarkSize, FollowingMarkSize);
    badge.NewFollowingNotificationsBoreder->setStyleSheet(
        QStringLiteral("#NewFollowingNotificationsBoreder { background: #e8344e; border-radius: 4px; }"));
    const int right = bell->width();
    badge.NewOwnNotificationsBoreder->move(right - OwnBadgeSize - 4, 0);
    badge.NewFollowingNotificationsBoreder->move(right - FollowingMarkSize - 2, 2);
    badge.NewOwnNotificationsBoreder->hide();
    badge.NewFollowingNotificationsBoreder->hide();
    return badge;
}

void NotificationBadge::SetNotifications(int ownCount, int followingCount) const
{
    if (ownCount > 0) {
        NewOwnNotificationsBoreder->show();
        NewFollowingNotificationsBoreder->hide();
        // Three characters only fit in a smaller face, set a little lower.
        const bool many = ownCount >= 100;
        QFont font = OwnNotificationsCountBlock->font();
        font.setPixelSize(many ? 6 : 7);
        OwnNotificationsCountBlock->setFont(font);
        OwnNotificationsCountBlock->setContentsMargins(1, many ? 2 : 1, 0, 0);
        OwnNotificationsCountBlock->setText(many ? QStringLiteral("99+") : QString::number(ownCount));
        return;
    }
    NewOwnNotificationsBoreder->hide();
    NewFollowingNotificationsBoreder->setVisible(followingCount > 0);
}

} // namespace Quorbel
