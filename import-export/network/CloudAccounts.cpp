#include "import-export/network/CloudAccounts.h"

#include "api/outside/IOutsideTokens.h"

namespace Quorbel::Import {

namespace {

std::shared_ptr<IOutsideTokens>& Installed()
{
    static std::shared_ptr<IOutsideTokens> tokens;
    return tokens;
}

} // namespace

void InstallCloudAccounts(std::shared_ptr<IOutsideTokens> tokens) { Installed() = std::move(tokens); }

std::shared_ptr<IOutsideTokens> CloudAccounts() { return Installed(); }

} // namespace Quorbel::Import
