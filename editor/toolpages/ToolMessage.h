#pragma once

#include <QString>

#include <functional>

namespace Quorbel::Editor {

// How the crop tools tell the user why they did not go on.
struct ToolMessage {
    ToolMessage() = delete;

    // Shows the message popup; tests put their own receiver here.
    static inline std::function<void(const QString&)> Receiver;
    static void Show(const QString& message);
    // The localized text of key, or fallback where the language has none (or
    // an empty one).
    static QString Text(const char* key, const char* fallback);
    // Shown when the picture a tool was opened with cannot be decoded.
    static void ShowCorruptedFile();
};

} // namespace Quorbel::Editor
