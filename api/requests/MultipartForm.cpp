#include "api/requests/MultipartForm.h"

#include "core/files/IOException.h"
#include "core/net/OneShotBody.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QUuid>

#include <stdexcept>
#include <vector>

namespace Quorbel {

QByteArray MultipartForm::DispositionValue(const QString& text)
{
    QString inner = text;
    if (inner.size() >= 2 && inner.startsWith(u'"') && inner.endsWith(u'"'))
        inner = inner.mid(1, inner.size() - 2);
    if (inner.contains(u'"'))
        throw std::invalid_argument("A form-data name may not hold a double quote: " + text.toStdString());
    bool ascii = true;
    for (const QChar c : inner)
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
    if (ascii)
        return '"' + inner.toLatin1() + '"';
    return "\"=?utf-8?B?" + inner.toUtf8().toBase64() + "?=\"";
}

QHttpPart MultipartForm::CreateFileContent(QIODevice* stream, const QString& nameOfFile, const QString& fileName,
                                           const QByteArray& contentType)
{
    QHttpPart part;
    part.setRawHeader("Content-Type", contentType);
    part.setRawHeader("Content-Disposition",
                      "form-data; name=" + DispositionValue(nameOfFile) + "; filename=" + DispositionValue(fileName));
    part.setBodyDevice(stream);
    return part;
}

std::unique_ptr<QHttpMultiPart> MultipartForm::Build(const RequestParameters* fields, const FileTable& files,
                                                     const QString& nameOfFile)
{
    // Everything that can fail happens before the body exists.
    QList<QPair<QByteArray, QByteArray>> textParts;
    if (fields) {
        for (const auto& [key, value] : fields->Pairs()) {
            if (value.isNull())
                throw std::invalid_argument("The form field \"" + key.toStdString() + "\" has no value");
            textParts.append({"form-data; name=" + DispositionValue(key), value.toUtf8()});
        }
    }
    std::vector<std::unique_ptr<QFile>> streams;
    for (const auto& [file, fileName] : files) {
        const QString path = file.FileFullPath();
        if (!QFileInfo(path).isFile())
            throw IO::FileNotFoundException(path);
        auto stream = std::make_unique<QFile>(path);
        if (!stream->open(QIODevice::ReadOnly))
            throw IO::IOException(QStringLiteral("Cannot read %1: %2").arg(path, stream->errorString()), path);
        DispositionValue(fileName); // refuses a bad name now, not halfway through
        streams.push_back(std::move(stream));
    }
    DispositionValue(nameOfFile);

    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    form->setBoundary(QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1());
    // Every part reads once, so the form cannot be sent a second time: the
    // network layer never re-sends an upload the service may already have.
    for (const auto& [disposition, value] : textParts) {
        QHttpPart part;
        part.setRawHeader("Content-Type", "text/plain; charset=utf-8");
        part.setRawHeader("Content-Disposition", disposition);
        part.setBodyDevice(Net::OneShotBody::Of(value, form.get()).release());
        form->append(part);
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        auto* const stream = new Net::OneShotBody(std::move(streams[static_cast<size_t>(i)]), form.get());
        form->append(CreateFileContent(stream, nameOfFile, files[i].second, "image/jpeg"));
    }
    return form;
}

} // namespace Quorbel
