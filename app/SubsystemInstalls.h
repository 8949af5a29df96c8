#pragma once

// What the program installs at start besides its pages (ProgramPages.h):
// the services that belong to the program alone, not to a test of it.
namespace Quorbel {

// What the community client calls back once its settings are refreshed and
// when the user signs out.
void InstallClientHooks();
// Outside accounts: the browser or page-popup authorization, and their tokens
// in the desktop's keyring, for the community and the picture sources.
void InstallOutsideAccounts();

} // namespace Quorbel
