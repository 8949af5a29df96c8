#pragma once

#include <QtGlobal>

namespace Quorbel::Net {

// Where a request may be redirected to.
enum class RedirectRule {
    // Only to the same scheme, host and port as the address asked for: the
    // rule of requests that carry a secret (a token header, a key in the
    // query, a sign-in form), which must never reach another server.
    SameOrigin,
    // To any https address; to plain http only on the loopback host and port
    // the request went to (the local test servers). For downloads that carry
    // nothing of the user's.
    SecureOnly,
};

// The bounds of one request, body included. A value of 0 or less means no
// bound of that kind.
struct TransferLimits {
    // Silence: no byte for this long, in either direction, aborts the
    // request; counted from when it leaves, not while it waits for a
    // connection.
    int InactivityMs = 0;
    // The whole request, from the send (its wait for a connection included)
    // to the last byte of the body.
    int DeadlineMs = 0;
    // The most body bytes taken in: an announced length above it is refused
    // before the first byte is stored, and the running total is checked as
    // the bytes arrive.
    qint64 MaxBytes = 0;
    RedirectRule Redirects = RedirectRule::SameOrigin;
    // The request is sent as a post but changes nothing on the service (a
    // picture sent to be worked on): an answer that never comes after it
    // went out is a plain time-out, not a change that may have been made.
    bool ChangesNothing = false;
};

} // namespace Quorbel::Net
