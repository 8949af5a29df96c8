/*
 * Turns the result of a folder write probe into a title and message, and shows them in a
 * ConfirmActionPopup with one button.
 */
#include "controls/popups/FolderProblemNotice.h"

#include "controls/popups/ConfirmActionPopup.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"
#include "texts/TextPlaceholders.h"

#include <QDir>

namespace Quorbel {

std::optional<FolderProblemNotice::Texts> FolderProblemNotice::For(IO::FolderWriteProbe::State state,
                                                                   const QString& folder)
{
    using State = IO::FolderWriteProbe::State;
    // Isolated so that the path keeps its own reading direction inside a right-to-left message.
    const QString shown = TextDirection::Isolated(QDir::toNativeSeparators(folder));
    switch (state) {
    case State::Writable:
        return std::nullopt;
    case State::Full:
        return Texts{AppResources::folder_full_title(),
                     TextPlaceholders::Fill(AppResources::folder_full_message(), {{u"%1$s", shown}})};
    // Both states share the read-only text below the switch.
    case State::ReadOnly:
    case State::Refused:
        break;
    }
    return Texts{AppResources::folder_read_only_title(),
                 TextPlaceholders::Fill(AppResources::folder_read_only_message(), {{u"%1$s", shown}})};
}

QCoro::Task<bool> FolderProblemNotice::ShowIfUnwritable(QString folder)
{
    const std::optional<Texts> texts = For(IO::FolderWriteProbe::Probe(folder), folder);
    if (!texts)
        co_return false;
    // The empty cancel caption hides that button. The answer is dropped, since every way out
    // counts as having seen the notice.
    co_await ConfirmActionPopup::Show(texts->Title, texts->Message, AppResources::gen_ok(), QString());
    co_return true;
}

} // namespace Quorbel
