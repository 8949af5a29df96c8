/*
 * Reports a tool page's failures through ShowError when it is set, otherwise through the error
 * popup, and looks up the texts for them.
 */
#include "editor/toolpages/ToolPageMessage.h"

#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <exception>

namespace Quorbel::Editor {

void ToolPageMessage::Report(const QString& message)
{
    // A replacement takes over completely: the popup is skipped, and what the replacement throws
    // reaches the caller.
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

QString ToolPageMessage::Text(const char* key, const char* fallback)
{
    const QString text = AppResources::GetString(QString::fromLatin1(key)).value_or(QString());
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

void ToolPageMessage::ShowCorruptedFile()
{
    Report(Text("msg_corrupted_file", "Corrupted file"));
}

} // namespace Quorbel::Editor
