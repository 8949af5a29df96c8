#pragma once

#include "core/async/SignalRelay.h"

#include <QCoro/QCoroSignal>

#include <optional>
#include <type_traits>

namespace Quorbel {

// The argument of the next emission of the sender's signal, or none when the
// sender is destroyed first.
//
// A signal awaited through qCoro itself is delivered queued to the sender, so
// a sender deleted before that delivery (a dialog deleted on close, a popup
// that goes with its window, an answer raised from a destructor) never
// resumes its waiter. This wait listens directly and resumes through an
// object of its own. It listens from the call on: an emission between the
// call and the co_await is kept.
template<typename Sender, typename Owner, typename Arg>
QCoro::Task<std::optional<std::decay_t<Arg>>> NextSignal(Sender* sender, void (Owner::*signal)(Arg))
{
    std::optional<std::decay_t<Arg>> value;
    if (!sender)
        co_return value;
    Detail::SignalRelay relay;
    QObject::connect(sender, signal, &relay, [&value, &relay](Arg argument) {
        if (value)
            return;
        value.emplace(argument);
        emit relay.Relayed();
    });
    QObject::connect(sender, &QObject::destroyed, &relay, &Detail::SignalRelay::Relayed);
    co_await qCoro(&relay, &Detail::SignalRelay::Relayed);
    co_return value;
}

} // namespace Quorbel
