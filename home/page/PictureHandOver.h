#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace Quorbel {

// Opens a picture handed to the program, whatever page shows.
//
// In the running program the editing session in progress gives way to it:
// where the page holds unsaved changes the user is asked first (No keeps the
// work and drops the picture with a message), then the root frame goes back
// to the home page, which opens the editor with the picture. While a popup or
// a dialog lies over the pages, the picture waits for it to close; pictures
// handed over meanwhile replace the waiting one.
//
// On a start that restored an earlier session, nothing is asked: the editor
// opens over the restored page, which stays in the back stack.
class PictureHandOver final {
public:
    PictureHandOver() = delete;

    static void Open(const QString& path);
    static void OpenOverRestoredPage(const QString& path);

    // What the user is told when the picture was not opened.
    static QString KeptWorkMessage(const QString& path);

private:
    static QCoro::Task<void> OpenWaitingPicture();
    static QCoro::Task<void> UntilPagesAreOnTop();
    static void ReturnHomeWith(const QString& path);
};

} // namespace Quorbel
