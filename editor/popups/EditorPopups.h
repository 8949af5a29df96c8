#pragma once

#include "editor/core/IEditorSharing.h"

namespace Quorbel::Editor {

// The editor's photo-source popup and text entry: a photo to add is chosen
// in the photo-source popup, a text is typed in the installed text input.
class EditorPopups final : public IEditorPopups {
public:
    void ChooseAddPhoto(const QString& resultPipeName) override;
    // Without an installed text input nothing is shown and textEntered is
    // never called.
    void EnterText(const IO::WFile& background, const QString& text, std::function<void(QString)> textEntered) override;

    // Installs one process-wide instance in Editor::Popups.
    static void Install();
};

} // namespace Quorbel::Editor
