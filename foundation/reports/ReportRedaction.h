#pragma once

#include <QString>

namespace Quorbel {

// What a crash report or a request history may not carry: the query of an
// address (where keys and tokens travel), user information in an address,
// and the value of anything that looks like a key, token, password or secret.
class ReportRedaction final {
public:
    ReportRedaction() = delete;

    // An address without its query, fragment and user information; text that
    // is no address goes through Redact.
    static QString RedactUrl(const QString& url);
    // Free text with every address's query dropped and every "key=…",
    // "token=…", "password=…", "secret=…" value and bearer token replaced.
    static QString Redact(const QString& text);
};

} // namespace Quorbel
