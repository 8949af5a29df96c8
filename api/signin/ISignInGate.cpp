#include "api/signin/ISignInGate.h"

namespace Quorbel {

namespace {
std::shared_ptr<ISignInGate>& Installed()
{
    static std::shared_ptr<ISignInGate> gate;
    return gate;
}
} // namespace

std::shared_ptr<ISignInGate> ISignInGate::Current()
{
    return Installed();
}

void ISignInGate::SetCurrent(std::shared_ptr<ISignInGate> gate)
{
    Installed() = std::move(gate);
}

} // namespace Quorbel
