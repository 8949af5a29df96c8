#pragma once

#include "api/client/SettingsRecords.h"
#include "core/files/WFile.h"
#include "export/SaveFileDialog.h"

#include <QDateTime>
#include <QSize>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Quorbel {

namespace Platform {
class Frame;
}

// What the export popup needs from the rest of the program. The program
// installs the real ones (InstallExport); tests their own.
struct ExportServices {
    // Whether there is network; tells the user when there is none.
    std::function<QCoro::Task<bool>()> IsInternet;
    // The watermark of the downloaded settings, none without settings.
    std::function<std::optional<Watermark>()> SettingsWatermark;
    // The signed-in user's "@name", empty when nobody is signed in.
    std::function<QString()> SignedInName;
    // Opens the community's publish popup for the picture at the given size
    // (a stretched side is 0). Empty where the program has none: the popup
    // then offers no community button.
    std::function<void(const IO::WFile& picture, QSize size)> ShowCommunityPublish;
    std::shared_ptr<ISaveFileDialog> SaveDialog;
    // The local time that names a saved file.
    std::function<QDateTime()> Now;
    // The frame of the home page, which Done goes back in; the home page's
    // own when empty.
    std::function<Platform::Frame*()> HomeFrame;
};

} // namespace Quorbel
