#pragma once

#include "core/files/RunOnPool.h"
#include "core/files/WFile.h"
#include "core/json/JsonReadException.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

namespace Quorbel::IO {

// JSON files of records. A record type maps its members by name with
// to_json/from_json (core/json has the forms of the Qt value types).
class WFileJson {
public:
    // Reads the file as one JSON value into a new T; the parsing runs on the
    // thread pool. A missing file fails with FileNotFoundException and is not
    // created; a text that is not JSON, or does not fit T, fails with
    // JsonReadException.
    template <class T>
    static QCoro::Task<T> ReadAsJsonAsync(WFile file)
    {
        const QString path = file.FileFullPath();
        const QByteArray bytes = ReadAllBytes(file);
        // A named task: g++ 12 mishandles a temporary holding a lambda that
        // spans a co_await.
        auto parsing = Detail::RunOnPoolAsync([bytes, path]() -> T {
            try {
                return nlohmann::json::parse(bytes.cbegin(), bytes.cend()).get<T>();
            } catch (const nlohmann::json::exception& error) {
                throw JsonReadException(path, QString::fromUtf8(error.what()));
            }
        });
        co_return co_await parsing;
    }

    // Writes value as the whole content of the file. The text goes to a
    // temporary sibling that replaces the file only once it is complete, so a
    // failure leaves the old file as it was.
    template <class T>
    static QCoro::Task<void> WriteAsJsonAsync(WFile file, const T& value)
    {
        // value is read here, before the first suspension, while the caller's
        // argument is certainly alive; a failure still ends up in the task.
        QByteArray text = QByteArray::fromStdString(nlohmann::json(value).dump());
        co_await WriteTextAsync(std::move(file), std::move(text));
    }

private:
    static QByteArray ReadAllBytes(const WFile& file);
    static QCoro::Task<void> WriteTextAsync(WFile file, QByteArray text);
};

} // namespace Quorbel::IO
