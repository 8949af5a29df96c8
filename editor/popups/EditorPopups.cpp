#include "editor/popups/EditorPopups.h"

#include "controls/popups/ChoosePicNew.h"
#include "core/pipes/Pipe.h"
#include "editor/core/Editor.h"
#include "editor/sprites/ITextInput.h"

namespace Quorbel::Editor {

void EditorPopups::ChooseAddPhoto(const QString& resultPipeName)
{
    ChoosePicNew::ChooseSingleImage(IO::Pipe<IO::WFile>(resultPipeName), false, false);
}

void EditorPopups::EnterText(const IO::WFile& background, const QString& text, std::function<void(QString)> textEntered)
{
    if (ITextInput* input = ITextInput::Current())
        input->EnterText(background, text, std::move(textEntered));
}

void EditorPopups::Install()
{
    static EditorPopups popups;
    Editor::Popups = &popups;
}

} // namespace Quorbel::Editor
