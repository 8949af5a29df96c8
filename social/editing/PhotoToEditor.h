#pragma once

#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel {

class Photo;

// Opens a community photo in the editor: downloads its picture (the disk
// cache first), notes the photo among the picture's origins when others may
// rework it, and opens the editor in a popup frame over the page. A sticker
// goes on a picture the user picks first in the photo-source popup; closing
// that popup without a picture ends the hand-off, so no later picture is
// taken for it. The browser and the feed card share this one routine.
class PhotoToEditor {
public:
    static inline const QString EditorPageType = QStringLiteral("Editor");
    // The editor reads the picture it opens from here.
    static const IO::Pipe<IO::WFile>& OpenEditorPipe();
    // The editor places a sticker waiting here on the picture it opens.
    static const IO::Pipe<IO::WFile>& OpenAddPhotoPipe();

    // The origin list of a picture ("id," per origin) with the photo's own
    // identifier appended when the photo may be reworked.
    static QString WithOrigin(const QString& origin, const Photo& photo);

    // Whether a hand-off runs; a second Open meanwhile does nothing.
    bool IsRunning() const { return running; }
    // Answers whether the editor opened. Failures are the caller's to show.
    QCoro::Task<bool> Open(std::shared_ptr<Photo> photo, CancellationToken token = {});

private:
    static bool OpenEditor();

    bool running = false;
};

} // namespace Quorbel
