#pragma once

#include <QObject>

namespace Quorbel {

// Tells the pages that show the signed-in user that the account settings
// page stored changes the service accepted (in the signed-in user's record).
// A profile under a settings page in a popup frame is not activated again
// when the frame closes, so it hears of the change here.
class ProfileSettingsChanges final : public QObject {
    Q_OBJECT

public:
    static ProfileSettingsChanges& Instance();

signals:
    void Accepted();
};

} // namespace Quorbel
