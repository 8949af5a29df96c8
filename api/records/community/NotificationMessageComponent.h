#pragma once

#include "platform/ui/Visibility.h"

#include <QFont>
#include <QString>

#include <memory>

namespace Quorbel {

class User;

// One styled run of a notification row's sentence: plain text, or a user
// shown as a button for that user.
class NotificationMessageComponent {
public:
    NotificationMessageComponent(QString message, QFont::Weight weight, std::shared_ptr<User> user)
        : Message(std::move(message)), FontType(weight), user(std::move(user))
    {
    }
    // A plain text run in SemiBold.
    explicit NotificationMessageComponent(QString message)
        : NotificationMessageComponent(std::move(message), QFont::DemiBold, nullptr)
    {
    }

    QString Message;
    QFont::Weight FontType;
    std::shared_ptr<User> user;

    Platform::Visibility TextVisibility() const { return Platform::ToVisibility(!user); }
    Platform::Visibility ButtonVisibility() const { return Platform::ToVisibility(user != nullptr); }
};

} // namespace Quorbel
