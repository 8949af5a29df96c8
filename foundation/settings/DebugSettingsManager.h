#pragma once

#include <QString>

namespace Quorbel {

// The developer settings: a switch, kept under "RequiredSignInKey", that
// makes the start-up check ask for sign-up as if the service's settings
// required it. Off unless stored; read afresh at every use.
class DebugSettingsManager {
public:
    static inline const QString RequiredSignInKey = QStringLiteral("RequiredSignInKey");

    static DebugSettingsManager& Instance();

    bool IsSignInRequired() const;
    void SetIsSignInRequired(bool value);
};

} // namespace Quorbel
