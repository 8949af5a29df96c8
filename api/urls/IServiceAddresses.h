#pragma once

#include <QUrl>

namespace Quorbel {

// The outside services whose base addresses the URL builders hand out.
enum class OutsideService {
    Live,           // account REST API, version 5.0
    Google,         // APIs host
    Facebook,       // Graph API host
    Clarifai,       // image tagging
    Instagram,
    Dropbox,        // API version 1
    DropboxContent, // content endpoint of API version 1
};

// The base addresses of the outside services and the scope that the Google
// user-info request asks for. These are settings, not constants, so a
// deployment can point them elsewhere.
class IServiceAddresses {
public:
    virtual ~IServiceAddresses() = default;

    virtual QUrl BaseAddress(OutsideService service) const = 0;
    virtual QString GoogleUserInfoScope() const = 0;
};

} // namespace Quorbel
