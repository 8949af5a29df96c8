#pragma once

#include "platform/ui/Visibility.h"

#include <QObject>

namespace Quorbel {

// The state the follow buttons of a user bind to: both collapsed until the
// user's follow state is known.
class UserStates : public QObject {
    Q_OBJECT
    Q_PROPERTY(int FollowVisibility READ FollowVisibilityValue NOTIFY FollowVisibilityChanged)
    Q_PROPERTY(int FollowingVisibility READ FollowingVisibilityValue NOTIFY FollowingVisibilityChanged)

public:
    using QObject::QObject;

    Platform::Visibility FollowVisibility() const { return m_follow; }
    void SetFollowVisibility(Platform::Visibility value);
    Platform::Visibility FollowingVisibility() const { return m_following; }
    void SetFollowingVisibility(Platform::Visibility value);

signals:
    void FollowVisibilityChanged();
    void FollowingVisibilityChanged();

private:
    int FollowVisibilityValue() const { return static_cast<int>(m_follow); }
    int FollowingVisibilityValue() const { return static_cast<int>(m_following); }

    Platform::Visibility m_follow = Platform::Visibility::Collapsed;
    Platform::Visibility m_following = Platform::Visibility::Collapsed;
};

} // namespace Quorbel
