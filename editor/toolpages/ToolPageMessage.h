#pragma once

#include <QString>

#include <functional>

namespace Quorbel::Editor {

// How the drawing tool pages tell the user that their picture could not be
// opened or their result not written. The default is the error popup;
// replaceable for tests and for pages hosted without the root grid.
struct ToolPageMessage {
    static inline std::function<void(QString)> ShowError;
    static void Report(const QString& message);
    // The generic failure text in the active language.
    static QString SomethingWentWrong();
    // The localized text of key, or fallback where the language has none (or
    // an empty one).
    static QString Text(const char* key, const char* fallback);
    // Reported when the picture a tool was opened with cannot be decoded.
    static void ShowCorruptedFile();
};

} // namespace Quorbel::Editor
