#pragma once

#include <QFileDevice>
#include <QString>

#include <sys/types.h>

namespace Quorbel::Platform {

// Who may read what the program writes. Its own folders hold the user's
// e-mail address, session, pictures and analytics: made private once at the
// start, every folder it makes is 0700 and every file 0600, whatever umask it
// was started with (its writers, and the libraries that write for it, need
// not each set a mode). What it writes into the user's own places (a saved
// picture) and the programs it starts keep the user's umask.
class FileModes {
public:
    // Once, first thing in main, before any thread or file exists.
    static void MakeCreationsPrivate();

    // The umask the program was started with (the process's own until
    // MakeCreationsPrivate runs).
    static mode_t UserUmask();

    // In a child process between fork and exec: the user's umask again.
    // Only async-signal-safe calls.
    static void RestoreUserUmaskInChild();

    // The permissions a new file in the user's own places takes: 0666 less
    // the user's umask.
    static QFileDevice::Permissions UserFilePermissions();
};

} // namespace Quorbel::Platform
