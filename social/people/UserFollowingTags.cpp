#include "social/people/UserFollowingTags.h"

#include "api/users/User.h"

#include <QDateTime>

namespace Quorbel {

void UserFollowingTags::set_title(const QString& value)
{
    m_title = value;
    OnPropertyChanged(QStringLiteral("title"));
    OnPropertyChanged(QStringLiteral("showingTitle"));
}

void UserFollowingTags::set_IsFollow(bool value)
{
    m_isFollow = value;
    OnPropertyChanged(QStringLiteral("IsFollow"));
    OnPropertyChanged(QStringLiteral("IsFollowVisible"));
    OnPropertyChanged(QStringLiteral("IsUnFollowVisible"));
}

QList<std::shared_ptr<UserFollowingTags>> UserFollowingTags::ForUser(const User* shown, bool isSelf, const User* viewer)
{
    QList<std::shared_ptr<UserFollowingTags>> rows;
    const User* const source = isSelf ? viewer : shown;
    if (!source || !source->Tags())
        return rows;
    const std::optional<QStringList> followedByViewer = viewer ? viewer->Tags() : std::nullopt;
    for (const QString& tag : *source->Tags()) {
        auto row = std::make_shared<UserFollowingTags>();
        row->set_LastUpdateTime(QDateTime::currentDateTime());
        row->set_title(tag);
        row->set_IsFollow(isSelf || (followedByViewer && followedByViewer->contains(tag)));
        rows.prepend(std::move(row));
    }
    return rows;
}

} // namespace Quorbel
