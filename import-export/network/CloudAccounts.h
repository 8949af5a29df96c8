#pragma once

#include <memory>

namespace Quorbel {
class IOutsideTokens;
}

namespace Quorbel::Import {

// The outside accounts the picture sources read with: the program installs
// the keyring-backed ones at start, tests a fake. Nothing installed means
// no account can be linked, and every sign-in answers false.
void InstallCloudAccounts(std::shared_ptr<IOutsideTokens> tokens);
std::shared_ptr<IOutsideTokens> CloudAccounts();

} // namespace Quorbel::Import
