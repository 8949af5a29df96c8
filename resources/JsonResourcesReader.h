#pragma once

#include "core/files/WFile.h"
#include "core/json/JsonReadException.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <nlohmann/json.hpp>

#include <memory>

namespace Quorbel::Resources {

// Reads a record from a JSON file by the records' own rules: members the text
// lacks keep their defaults, members the record does not know are ignored.
// A file that cannot be opened fails with the file's own error; text that is
// not JSON, or whose shape does not fit T, with JsonReadException naming the
// address.
class JsonResourcesReader {
public:
    JsonResourcesReader() = delete;

    // address: a "ms-appx:///" package address or a path a WFile takes.
    template <typename T>
    static QCoro::Task<T> ReadFromFileAsync(QString address)
    {
        const IO::WFile file(address);
        const std::unique_ptr<QIODevice> stream = co_await file.OpenAsync();
        const QByteArray text = stream->readAll();
        try {
            co_return nlohmann::json::parse(text.constBegin(), text.constEnd()).get<T>();
        } catch (const nlohmann::json::exception& ex) {
            throw JsonReadException(address, QString::fromUtf8(ex.what()));
        }
    }
};

} // namespace Quorbel::Resources
