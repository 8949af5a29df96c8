/*
 * Sends a tool's message to Receiver when one is set and to the popup otherwise; a missing and an
 * empty translation both give the fallback text, which is read as Latin-1.
 */
#include "editor/toolpages/ToolMessage.h"

#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

namespace Quorbel::Editor {

void ToolMessage::Show(const QString& message)
{
    if (Receiver)
        Receiver(message);
    else
        ShowMessage::ShowPopup(message);
}

QString ToolMessage::Text(const char* key, const char* fallback)
{
    const QString text = AppResources::GetString(QString::fromLatin1(key)).value_or(QString());
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

void ToolMessage::ShowCorruptedFile()
{
    Show(Text("msg_corrupted_file", "Corrupted file"));
}

} // namespace Quorbel::Editor
