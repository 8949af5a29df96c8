#pragma once

#include "core/tests/files/FileTestSupport.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QDir>
#include <QStringList>

namespace Quorbel::Testing {

// The files under the running test's QUORBEL_HOME (settings, caches, logs)
// that hold secret; tokens belong in the keyring only.
inline QStringList FilesHolding(const QByteArray& secret)
{
    const QString home = CurrentQuorbelHome();
    QStringList holding;
    for (const QString& file : FilesBelow(home))
        if (ReadFile(QDir(home).filePath(file)).contains(secret))
            holding.append(file);
    return holding;
}

} // namespace Quorbel::Testing
