#pragma once

#include "api/records/community/IHashtagHelper.h"

#include <QString>

#include <functional>

namespace Quorbel {

// Follows and unfollows hashtags for the signed-in user: asks for a sign-in
// first when nobody is signed in, sends one request at a time (a second tap
// while one runs answers false at once), logs the change and takes the user's
// followed tags from the answer. A following is saved to the user file; an
// unfollowing only changes the user in memory.
class HashtagHelper final : public IHashtagHelper {
public:
    // Tells the user that the request failed; the shell's message popup
    // unless replaced.
    using ErrorMessage = std::function<void(const QString& message)>;

    explicit HashtagHelper(ErrorMessage showError = {});

    QCoro::Task<bool> FollowTag(QString tag) override;
    QCoro::Task<bool> UnFollowTag(QString tag) override;

    bool allowRequest() const { return m_allowRequest; }

private:
    QCoro::Task<bool> Change(QString tag, bool follow);
    void ShowFailure(const QString& text) const;

    ErrorMessage m_showError;
    bool m_allowRequest = true;
};

} // namespace Quorbel
