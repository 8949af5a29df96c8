#pragma once

#include <utility>

namespace Quorbel::Operation {

// The argument of change events: the value after the change and the one before.
template<typename T>
class ValueChangedEventArgs {
public:
    ValueChangedEventArgs(T newValue, T oldValue) : NewValue(std::move(newValue)), OldValue(std::move(oldValue)) {}

    T NewValue;
    T OldValue;
};

} // namespace Quorbel::Operation
