#pragma once

#include <memory>

namespace Quorbel {

class Merovant;

// The program's pages, popups and the services they reach through interfaces,
// wired to the community client: every page opens the others by their
// registered type names, so whoever calls this can reach every page from the
// home page. The program calls it once at start; a test of the whole program
// calls it with its own client.
void InstallProgramPages(const std::shared_ptr<Merovant>& client);

} // namespace Quorbel
