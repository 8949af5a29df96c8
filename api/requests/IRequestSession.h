#pragma once

#include "api/urls/IServiceAddresses.h"
#include "api/urls/IUrlSession.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace Quorbel {

// What a request reads of the signed-in user and of the downloaded settings
// at the moment it is sent. The community client implements it and installs
// itself with SetCurrent; tests install a plain fake. Nothing is cached between
// requests, so every request sees the current user, key and settings.
class IRequestSession : public IUrlSession {
public:
    // The signed-in user's key; empty while nobody is signed in.
    virtual QString Key() const = 0;
    // "base_url" of the "api" record of the downloaded settings; nothing while
    // the client holds no settings. Its host is the community service's own
    // host: the only host that is ever sent the user's key.
    virtual std::optional<QUrl> SettingsBaseAddress() const = 0;
    // The settings' "segments" and "experiments" lists as compact JSON text;
    // empty when the client holds no settings or the list is absent or empty.
    virtual QString SegmentsJson() const = 0;
    virtual QString ExperimentsJson() const = 0;
    // The base addresses of the outside services.
    virtual const IServiceAddresses& Addresses() const = 0;

    // The session the request controllers use unless one is given to them;
    // without one installed, an anonymous session without settings.
    static std::shared_ptr<const IRequestSession> Current();
    // nullptr goes back to the anonymous session.
    static void SetCurrent(std::shared_ptr<const IRequestSession> session);
};

} // namespace Quorbel
