#pragma once

#include "core/files/WFile.h"

#include <functional>

namespace Quorbel::Editor {

// The popups the editor hands its finished picture to: the export popup and,
// for a signed-in user, the share-to-community popup. Their subsystems
// implement this; the program installs it in Editor::Sharing.
class IEditorSharing {
public:
    virtual ~IEditorSharing() = default;
    virtual bool IsRegistered() const = 0;
    // Both call doneAction when the user finishes there.
    virtual void ShowExport(const IO::WFile& file, std::function<void()> doneAction) = 0;
    virtual void ShowForcedShare(const IO::WFile& file, bool isSticker, std::function<void()> doneAction) = 0;
};

// The photo-source popup for a photo to add and the text entry popup.
class IEditorPopups {
public:
    virtual ~IEditorPopups() = default;
    virtual void ChooseAddPhoto(const QString& resultPipeName) = 0;
    // Shows the entry with text typed in already; calls textEntered with the
    // confirmed text, nothing on cancel.
    virtual void EnterText(const IO::WFile& background, const QString& text,
                           std::function<void(QString)> textEntered) = 0;
};

} // namespace Quorbel::Editor
