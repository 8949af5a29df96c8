#pragma once

#include "api/answers/Responce.h"
#include "api/answers/UnsettledChange.h"
#include "api/records/community/ContestPhotoStates.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel {

class ICommand;
class Photo;
class SimpleUser;

// A photo's entry in a contest, as the contest pages show it, with its vote.
// It has no JSON of its own. Two entries are equal when their photos' ids are.
// An entry is shared (its command and a running vote refer to it), so it is
// not copied.
class ContestPhoto : public Responce, public std::enable_shared_from_this<ContestPhoto> {
public:
    ContestPhoto();
    ContestPhoto(const ContestPhoto&) = delete;
    ContestPhoto& operator=(const ContestPhoto&) = delete;
    ~ContestPhoto() override;

    std::shared_ptr<Photo> photo;
    std::shared_ptr<SimpleUser> user;
    QString created;
    int places_count = 0;
    QString state; // "accepted", "rejected" or another review state
    QString title;
    QString ContestName;
    // The contest's own kind ("remix" or none), which the vote's analytics
    // event carries.
    QString ContestKind;
    bool isContestActive = false;

    int votes_count() const { return votesCount; }
    void set_votes_count(int value); // "votes_count"
    bool Is_voted() const { return isVoted; }
    // Turns the vote button to "voted" (disabled) or "vote"; raises nothing.
    void set_Is_voted(bool value);
    // Made on first read and kept.
    ContestPhotoStates& ContestPhotoSatates() const;

    // The vote can be sent: no vote of this entry is under way.
    bool CanVote() const { return isRequest.value_or(true); }

    // --- the vote (api/actions/ContestVote.cpp) ---

    // Made on first read: votes with the command parameter, the contest's
    // name, while CanVote.
    const std::shared_ptr<ICommand>& VoteCommand();
    // What became of a vote: not sent (no sign-in, no photo), refused by the
    // service (or no answer), or counted.
    enum class VoteOutcome { NotSent, Refused, Counted };
    // Asks for sign-in when nobody is signed in and votes for the entry; a
    // successful vote counts, turns the button to "voted" and is recorded for
    // analytics. A failed one changes nothing and shows nothing: the caller
    // decides what the user is told. A vote whose answer never came is
    // looked for among the entries left to vote on: counted when the service
    // has it, else refused with words that say whether it was made. Where
    // they could not be read, the next vote asks again before it sends.
    QCoro::Task<VoteOutcome> Vote(QString contestName);
    // What to tell the user of the last refused vote (FailureText); empty
    // after a counted one.
    const QString& VoteFailureText() const { return voteFailure; }
    // Reloads the photo's details for its owner, then records the vote event.
    static QCoro::Task<void> LogToAnalytics(QString contestName, QString contestKind,
                                            std::shared_ptr<Photo> contestPhoto);

    // The photo's id.
    QString ID() const;
    QString get_ID() const override { return ID(); }
    bool IsAccepted() const { return state == QLatin1String("accepted"); }
    bool IsRejected() const { return state == QLatin1String("rejected"); }
    // The age of created as a short text; empty when created is no time.
    QString TimeText() const;

    bool operator==(const ContestPhoto& other) const { return ID() == other.ID(); }

private:
    // The vote is counted: one more, the button turned, no failure to say.
    void Counted();

    int votesCount = 0;
    bool isVoted = false;
    std::optional<bool> isRequest;
    QString voteFailure;
    // A vote whose answer never came and that the service has not yet been
    // asked about successfully.
    UnsettledChange unsettledVote;
    mutable std::shared_ptr<ContestPhotoStates> states;
    std::shared_ptr<ICommand> voteCommand;
};

} // namespace Quorbel
