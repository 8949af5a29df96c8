#pragma once

#include "api/urls/RequestParameters.h"
#include "core/files/WFile.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

namespace Quorbel {

// A small client of the Graph API. Requests go through the request
// controllers (client kind Default, the settings' time-outs) to the Graph base
// address of the current session. The access token travels only as an
// "Authorization: Bearer" header: addresses end up in logs and crash reports.
// Every call completes with the answer's JSON text and fails with
// FBException when the Graph answers an error status, and with the
// controller's own errors when no answer came.
class FBClient {
public:
    // GET path?parameters.
    QCoro::Task<QByteArray> GetTaskAsync(QString path, RequestParameters parameters, QString accessToken) const;
    // GET of a "paging.next" address the Graph handed out. An address on any
    // other host than the Graph base fails with FBException and is not
    // requested; an "access_token" in its query is dropped.
    QCoro::Task<QByteArray> GetPageAsync(QUrl next, QString accessToken) const;
    // A form POST of the parameters to path.
    QCoro::Task<QByteArray> PostTaskAsync(QString path, RequestParameters parameters, QString accessToken) const;
    // A multipart POST: the parameters as text parts, then the file as the
    // part "source" under fileName.
    QCoro::Task<QByteArray> PostMediaAsync(QString path, RequestParameters parameters, IO::WFile file,
                                           QString fileName, QString accessToken) const;

    // The Graph base address of the current session.
    static QUrl GraphBase();
    // Same scheme, host and port as the Graph base.
    static bool IsGraphAddress(const QUrl& address);
};

} // namespace Quorbel
