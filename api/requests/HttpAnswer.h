#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

namespace Quorbel {

// A finished HTTP answer, body read whole: what a request controller hands
// back for the answer handlers to read. Any status counts as an answer; only a
// request that got none fails.
struct HttpAnswer {
    int StatusCode = 0;
    QString ReasonPhrase;
    // The address that answered (after redirects).
    QUrl Url;
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;

    bool IsSuccessStatusCode() const { return StatusCode >= 200 && StatusCode <= 299; }
    // The first header of that name (case-insensitive); nothing when absent.
    std::optional<QByteArray> Header(const QByteArray& name) const;
};

} // namespace Quorbel
