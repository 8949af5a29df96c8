#include "editor/toolpages/ToolPageMessage.h"

#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <exception>

namespace Quorbel::Editor {

void ToolPageMessage::Report(const QString& message)
{
    if (ShowError) {
        ShowError(message);
        return;
    }
    try {
        ShowMessage::ShowErrorMessage(message);
    } catch (const std::exception&) {
        // No window to show it in.
    }
}

QString ToolPageMessage::SomethingWentWrong()
{
    return AppResources::error_message_something_wrong();
}

} // namespace Quorbel::Editor
