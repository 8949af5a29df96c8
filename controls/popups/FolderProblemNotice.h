#pragma once

#include "core/files/FolderWriteProbe.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

namespace Quorbel {

// Tells the user, once at the start, that the program's own folder cannot
// keep what it writes (the disk is full, or it is read-only): the program
// runs, and the user knows that settings, the sign-in and the session are
// not kept.
class FolderProblemNotice {
public:
    struct Texts {
        QString Title;
        QString Message;
    };

    // Nothing for a writable folder.
    static std::optional<Texts> For(IO::FolderWriteProbe::State state, const QString& folder);

    // Probes the folder and, when it cannot be written, asks the user to
    // acknowledge it (a dialog with OK). True when one was shown.
    static QCoro::Task<bool> ShowIfUnwritable(QString folder);
};

} // namespace Quorbel
