/*
 * Keeps one router pointer for the whole program in a function-local static, which SetCurrent
 * replaces and Current reads, without deleting it.
 */
#include "controls/links/IActionLinkRouter.h"

namespace Quorbel {

namespace {
IActionLinkRouter*& Installed()
{
    static IActionLinkRouter* router = nullptr;
    return router;
}
} // namespace

IActionLinkRouter* IActionLinkRouter::Current()
{
    return Installed();
}

void IActionLinkRouter::SetCurrent(IActionLinkRouter* router)
{
    Installed() = router;
}

} // namespace Quorbel
