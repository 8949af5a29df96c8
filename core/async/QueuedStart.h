#pragma once

#include "core/async/FireAndForget.h"

#include <QMetaObject>
#include <QPointer>

#include <functional>

namespace Quorbel {

// A handler that, whenever it is called, starts the task start(*object) at
// the next turn of object's event loop, unless object has gone by then: the
// call that raised it (a load ending in its error state, say) finishes first.
template<typename T, typename Start>
std::function<void()> QueuedStart(T* object, Start start)
{
    const QPointer<T> self(object);
    return [self, start] {
        if (self)
            QMetaObject::invokeMethod(
                self.data(),
                [self, start] {
                    if (self)
                        FireAndForget(start(*self));
                },
                Qt::QueuedConnection);
    };
}

} // namespace Quorbel
