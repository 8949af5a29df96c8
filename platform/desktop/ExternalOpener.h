#pragma once

#include <QUrl>

namespace Quorbel::Platform {

// Opens an address or a file with the desktop's own opener (xdg-open). The
// opener, and a browser or viewer it starts, run with the user's umask, not
// the program's private one (FileModes): a browser started here would keep
// it for every file it downloads. Without xdg-open, Qt's own way is taken.
class ExternalOpener {
public:
    static bool Open(const QUrl& url);
};

} // namespace Quorbel::Platform
