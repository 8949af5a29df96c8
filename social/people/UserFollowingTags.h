#pragma once

#include "api/answers/Responce.h"
#include "platform/ui/Visibility.h"
#include "texts/TextDirection.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Quorbel {

class User;

// One hashtag a user follows, as the following page lists it: "#title" with
// a follow or an unfollow button by whether the viewer follows it.
class UserFollowingTags : public Responce {
public:
    const QString& title() const { return m_title; }
    void set_title(const QString& value); // "title", "showingTitle"
    bool IsFollow() const { return m_isFollow; }
    void set_IsFollow(bool value); // "IsFollow", "IsFollowVisible", "IsUnFollowVisible"

    QString showingTitle() const { return TextDirection::Tag(m_title); }
    Platform::Visibility IsFollowVisible() const { return Platform::ToVisibility(!m_isFollow); }
    Platform::Visibility IsUnFollowVisible() const { return Platform::ToVisibility(m_isFollow); }

    // The rows of a user's followed hashtags, last followed first. On the
    // viewer's own list every row is followed; on another user's a row is
    // followed when the viewer's own tags hold it (exact text).
    static QList<std::shared_ptr<UserFollowingTags>> ForUser(const User* shown, bool isSelf, const User* viewer);

private:
    QString m_title;
    bool m_isFollow = false;
};

} // namespace Quorbel
