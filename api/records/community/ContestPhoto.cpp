/*
 * Holds the vote count, the voted flag and the vote button of a contest entry. The entry announces
 * a changed count itself, while the voted flag is passed on to a separate button state, made on
 * first use, which announces its own changes.
 */
#include "api/records/community/ContestPhoto.h"

#include "api/records/common/LocalizedText.h"
#include "api/records/community/Photo.h"
#include "api/records/community/ServerTime.h"
#include "foundation/helpers/Ext.h"

namespace Quorbel {

ContestPhoto::ContestPhoto() = default;
ContestPhoto::~ContestPhoto() = default;

void ContestPhoto::set_votes_count(int value)
{
    if (votesCount == value)
        return;
    votesCount = value;
    OnPropertyChanged(QStringLiteral("votes_count"));
}

void ContestPhoto::set_Is_voted(bool value)
{
    isVoted = value;
    // An equal flag is passed on too: the button's setters compare for themselves, and the text is
    // looked up afresh.
    ContestPhotoStates& button = ContestPhotoSatates();
    button.set_VoteOrVotedText(value ? LocalizedText("gen_voted", "VOTED") : LocalizedText("gen_vote", "VOTE"));
    button.set_IsEnableVoteBtn(!value);
}

ContestPhotoStates& ContestPhoto::ContestPhotoSatates() const
{
    if (!states)
        states = std::make_shared<ContestPhotoStates>();
    return *states;
}

QString ContestPhoto::ID() const { return photo ? photo->id() : QString(); }

QString ContestPhoto::TimeText() const
{
    const auto time = ServerTime::Parse(created);
    return time ? Ext::TimeAgo(time->toUTC()) : QString(QLatin1String(""));
}

} // namespace Quorbel
