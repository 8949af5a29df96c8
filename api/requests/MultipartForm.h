#pragma once

#include "api/urls/RequestParameters.h"
#include "core/files/WFile.h"

#include <QByteArray>
#include <QHttpPart>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class QHttpMultiPart;
class QIODevice;

namespace Quorbel {

// The multipart/form-data body of an upload: one "text/plain; charset=utf-8"
// part per form field, in order, then one part per file, each typed
// "image/jpeg" whatever the file holds, its bytes read from disk as they are
// sent. The boundary is a new GUID in its 36-character form.
class MultipartForm {
public:
    using FileTable = QList<QPair<IO::WFile, QString>>;

    // Opens every file first: a file that is missing or cannot be read raises
    // IO::FileNotFoundException / IO::IOException before anything is built,
    // so no upload ever goes out with an empty file. A field without a value
    // raises std::invalid_argument; so does a name with a double quote.
    static std::unique_ptr<QHttpMultiPart> Build(const RequestParameters* fields, const FileTable& files,
                                                 const QString& nameOfFile);

    // One file part; the stream goes with the body it is added to.
    static QHttpPart CreateFileContent(QIODevice* stream, const QString& nameOfFile, const QString& fileName,
                                       const QByteArray& contentType);

    // A name or file name as it goes inside a Content-Disposition: in double
    // quotes (kept when the text already has them), as an RFC 2047 encoded
    // word ("=?utf-8?B?...?=") when it holds characters outside ASCII. A
    // double quote inside the text raises std::invalid_argument.
    static QByteArray DispositionValue(const QString& text);
};

} // namespace Quorbel
