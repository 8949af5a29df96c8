#pragma once

#include <QString>

namespace Quorbel::IO {

// Whether a file can be written in a folder now, tried by writing one: a
// folder on a full or read-only disk says so only when something is written.
class FolderWriteProbe {
public:
    enum class State { Writable, Full, ReadOnly, Refused };

    // Makes the folder when it is missing; the probe's file is gone after.
    static State Probe(const QString& folder);
};

} // namespace Quorbel::IO
