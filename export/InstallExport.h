#pragma once

#include "export/ExportSharing.h"

namespace Quorbel {

// Wires the export popup into the program: its services over the community
// client (network test, downloaded watermark, signed-in name), Qt's save
// dialog, and the editor's share button. forcedShare is the community's
// publish popup where the program has one (empty: the export popup for
// everyone); communityPublish is the same popup for the export popup's
// community button (empty: no such button).
void InstallExport(ExportSharing::ForcedShare forcedShare = {},
                   std::function<void(const IO::WFile& picture, QSize size)> communityPublish = {});

} // namespace Quorbel
