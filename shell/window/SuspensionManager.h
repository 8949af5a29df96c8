#pragma once

#include "shell/window/SuspensionManagerException.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>

namespace Quorbel {

class CoreFrame;

// The session state of the program: one dictionary per registered frame with
// its navigation history ("Navigation") and the state its pages saved
// ("Page-<depth>"). Saved to "_sessionStateQB.xml" in the local folder and
// read back at the next start. Used on the UI thread only.
class SuspensionManager {
public:
    SuspensionManager() = delete;

    static constexpr const char* SessionStateFileName = "_sessionStateQB.xml";

    // Frame session key -> the frame's dictionary.
    static QMap<QString, QVariantMap>& SessionState();

    // Registers a frame under a key and restores its history from the
    // session state at once.
    static void RegisterFrame(CoreFrame* frame, const QString& sessionStateKey);
    // Removes the frame's entry and its registration; fails with
    // std::invalid_argument for a frame that was never registered.
    static void UnregisterFrame(CoreFrame* frame);
    // The frame's dictionary, created on first use. An unregistered frame
    // gets one of its own that is never saved.
    static QVariantMap& SessionStateForFrame(CoreFrame* frame);

    static void RestoreFrameNavigationState(CoreFrame* frame);
    static void SaveFrameNavigationState(CoreFrame* frame);

    // Saves every live frame's history and writes the file atomically.
    // Entries of frames that no longer exist are dropped, so the file does not
    // grow from run to run. Fails with SuspensionManagerException (the old
    // file stays as it was).
    static void Save();
    // Replaces the session state by the file's and restores every live
    // frame. Restored parameters that name files that are gone are dropped.
    // Fails with SuspensionManagerException (the state is then empty).
    static void Restore();

    // The awaitable forms, for callers inside tasks. They finish on the
    // caller's thread before their first suspension, so a save at the end of
    // the run is complete when the task is.
    static QCoro::Task<void> SaveAsync();
    static QCoro::Task<void> RestoreAsync();

    static QString SessionStateFilePath();

    // Moves a session file that Restore() could not read out of the way,
    // beside it under a name of its own, so that the next save does not
    // put an empty session over what may still be mended by hand. Returns
    // the file's new name; empty when there was no file, or it could not be
    // moved.
    static QString KeepUnreadableFileAside();

    // Every text the saved file holds, in page states and navigation
    // parameters alike, without restoring anything; empty when there is no
    // readable file. Needs no page type registered.
    static QSet<QString> SavedTexts();

private:
    static QList<QPointer<CoreFrame>>& RegisteredFrames();
};

} // namespace Quorbel
