#pragma once

#include "core/events/NotifyPropertyChanged.h"

#include <QStringList>

#include <functional>

namespace Quorbel::Testing {

// The change notifications a record raises during change(), in order.
inline QStringList RecordedNames(NotifyPropertyChanged& record, const std::function<void()>& change)
{
    QStringList names;
    const auto token = record.SubscribePropertyChanged([&names](const QString& name) { names << name; });
    change();
    record.UnsubscribePropertyChanged(token);
    return names;
}

} // namespace Quorbel::Testing
