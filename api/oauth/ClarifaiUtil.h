#pragma once

#include "api/oauth/Oauth2Util.h"

namespace Quorbel {

// The image-tagging service: the program signs in as itself (client credentials), so there is no page and no token check.
class ClarifaiUtil final : public Oauth2Util {
public:
    static const ClarifaiUtil& Instance();

private:
    ClarifaiUtil();
};

} // namespace Quorbel
