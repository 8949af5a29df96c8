/*
 * Stores the vote button's text and enabled flag and announces each only when it differs, after
 * storing it, so a listener reading the property back gets the new value.
 */
#include "api/records/community/ContestPhotoStates.h"

#include "api/records/common/LocalizedText.h"

namespace Quorbel {

ContestPhotoStates::ContestPhotoStates() : voteOrVotedText(LocalizedText("gen_vote", "VOTE")) {}

void ContestPhotoStates::set_VoteOrVotedText(const QString& value)
{
    if (voteOrVotedText == value)
        return;
    voteOrVotedText = value;
    OnPropertyChanged(QStringLiteral("VoteOrVotedText"));
}

void ContestPhotoStates::set_IsEnableVoteBtn(bool value)
{
    if (isEnableVoteBtn == value)
        return;
    isEnableVoteBtn = value;
    OnPropertyChanged(QStringLiteral("IsEnableVoteBtn"));
}

} // namespace Quorbel
