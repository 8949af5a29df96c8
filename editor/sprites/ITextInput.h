#pragma once

#include "core/files/WFile.h"

#include <QString>

#include <functional>
#include <optional>

namespace Quorbel::Editor {

// The full-screen text entry over the picture through which the editor and
// the add page take a text from the user. The text tool implements it and the
// program installs it; until one is installed nothing offers text.
class ITextInput {
public:
    virtual ~ITextInput() = default;

    // Shows the entry over background with text already typed; entered gets
    // the confirmed text, and is not called on cancel.
    virtual void EnterText(const IO::WFile& background, const QString& text,
                           std::function<void(QString)> entered) = 0;
    // What is typed into the entry while it shows, so that a page saving
    // its state keeps it; nothing while no entry shows.
    virtual std::optional<QString> OpenText() const { return std::nullopt; }

    static ITextInput* Current() { return s_current; }
    // The input stays owned by the caller; null removes it.
    static void SetCurrent(ITextInput* input) { s_current = input; }

private:
    static inline ITextInput* s_current = nullptr;
};

} // namespace Quorbel::Editor
