#pragma once
// Streaming (non-temporal) stores, for results larger than the last-level
// cache: ordinary stores first read every line they write ("read for
// ownership"), so a long store stream costs a read of the whole result that
// is thrown away; the line then only evicts data the next pass needs. The
// values written are the same either way.
#include <cstddef>

namespace Filterwerk {

// Whether a result of this many bytes is larger than the last-level cache
// (as the system reports it; 32 MB when it reports nothing).
bool streams(size_t bytes);

// Makes the streaming stores before it visible to every thread: a call that
// streamed its result calls it before it returns.
void stream_fence();

}  // namespace Filterwerk
