#include "social/share/PostsLeftUnderWay.h"

#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"
#include "texts/TextPlaceholders.h"

namespace Quorbel::Social {

QString PostsLeftUnderWay::Message(const PostsUnderWay::Post& post)
{
    const QString caption = post.Caption.trimmed();
    if (caption.isEmpty())
        return AppResources::post_untitled_may_not_have_been_sent();
    // Isolated: a caption's direction controls would turn the sentence round.
    return TextPlaceholders::Fill(AppResources::post_may_not_have_been_sent(), {{u"%1$s", TextDirection::Isolated(caption)}});
}

void PostsLeftUnderWay::Report()
{
    for (const PostsUnderWay::Post& post : PostsUnderWay::TakeLeftOver())
        ShowMessage::ShowPopup(Message(post));
}

} // namespace Quorbel::Social
