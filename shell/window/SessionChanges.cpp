/*
 * Holds the one shared emitter, built on first use.
 */
#include "shell/window/SessionChanges.h"

namespace Quorbel {

SessionChanges& SessionChanges::Instance()
{
    static SessionChanges changes;
    return changes;
}

} // namespace Quorbel
