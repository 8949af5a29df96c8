#pragma once

#include "platform/ui/NavigationEventArgs.h"

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace Quorbel::Platform {

// A saved navigation state that cannot be written or read back: a parameter
// that is not a plain value, or a text that is not a state of ours, is
// malformed, or names a page type that is not registered.
class NavigationStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A frame's history as a serialisable text. Parameters are plain values only
// (none, bool, integer, floating point, text), so the text restores exactly
// what was saved, types included.
struct NavigationState {
    QList<PageStackEntry> BackStack;
    std::optional<PageStackEntry> Current;
    QList<PageStackEntry> ForwardStack;

    // Fails with NavigationStateError for a parameter that is not a plain
    // value (or a floating-point value that is not finite).
    QString Serialize() const;
    // Fails with NavigationStateError for anything but a complete state of
    // this format whose page types are all registered.
    static NavigationState Parse(const QString& text);

    static bool IsSerializableParameter(const QVariant& parameter);
};

} // namespace Quorbel::Platform
