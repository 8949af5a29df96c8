#pragma once

#include "core/events/NotifyPropertyChanged.h"

#include <QString>

namespace Quorbel {

// The vote button of a contest entry: its text and whether it can be tapped.
// A new state reads the "vote" text of the language current at the time and
// is enabled.
class ContestPhotoStates : public NotifyPropertyChanged {
public:
    ContestPhotoStates();

    const QString& VoteOrVotedText() const { return voteOrVotedText; }
    void set_VoteOrVotedText(const QString& value); // "VoteOrVotedText"
    bool IsEnableVoteBtn() const { return isEnableVoteBtn; }
    void set_IsEnableVoteBtn(bool value); // "IsEnableVoteBtn"

private:
    QString voteOrVotedText;
    bool isEnableVoteBtn = true;
};

} // namespace Quorbel
