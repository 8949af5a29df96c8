#pragma once

#include <QString>

#include <exception>

namespace Quorbel {

class IResponceHandler;

// What the user is told when a community request failed, from the text
// table; the one place that turns a failure into words, so that every page
// tells the same failure the same way and different failures apart:
//
// - the service's own message, where its answer carries one;
// - else a text for a reason the service is known to give ("wrong
//   credentials", "user name taken");
// - else by the kind of failure: the service refused (a 4xx), the service
//   failed (a 5xx), an answer that could not be read (not JSON, not the
//   record asked for), no connection (refused, unreachable, no such host),
//   no answer in time, the service's certificate refused, a connection that
//   dropped after the request went out, or no answer in time to a change
//   that went out whole (for a change: that the service may have made it,
//   so the page shows what the service holds before the user tries again), "A network error occurred" for any other, and the
//   session's end for a 401 to the signed-in user's key.
class FailureText {
public:
    // A failure thrown while a request was sent or its answer read; empty
    // for no failure.
    static QString Of(const std::exception_ptr& failure);
    // A read answer: empty when it succeeded.
    static QString Of(const IResponceHandler& handler);
    // A new photo's upload: as Of, except that an upload that went out
    // whole before the connection dropped or its answer ran late may be on
    // the service, and the user is told so.
    static QString OfUpload(const std::exception_ptr& failure);
    // A request sent as a post that changes nothing on the service (a
    // sign-in, a picture sent to be worked on): as Of, except that a lost
    // answer is only a dropped connection, and a late one a time-out, to be
    // tried again.
    static QString OfQuery(const std::exception_ptr& failure);

    static QString ServiceRefused();
    static QString ServiceFailed();
    static QString Unreadable();
    static QString NoConnection();
    // The service refused the session's key: the user must sign in again.
    static QString SessionEnded();
    static QString TimedOut();
    static QString CertificateRefused();
    static QString ConnectionDropped();
    static QString ChangeMayHaveBeenMade();
    static QString ChangeMayHaveBeenMadeLate();
    // The failure is a change whose answer was lost or never came after it
    // went out: the service may have made it, and the page asks the service
    // what it holds before it offers the change again.
    static bool AnswerLost(const std::exception_ptr& failure);
    // Of those, the change whose answer did not come in time.
    static bool AnswerTimedOut(const std::exception_ptr& failure);
    static QString NetworkError();
};

} // namespace Quorbel
