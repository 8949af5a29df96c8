#pragma once

#include "api/files/JsonFilePath.h"
#include "core/files/IOException.h"

#include <QDir>
#include <QString>

#include <nlohmann/json.hpp>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel {

// Keeps one object of a data class T as a UTF-8 JSON file under the local
// folder, written with T's to_json and read with its from_json (the same
// rules as the answer handlers). Paths are relative to the local folder and
// may separate folders with "\" ("QBuser_data\user.json").
//
// Reading never fails to its caller and never writes: a missing, empty or
// unreadable file yields nothing and stays as it is. Writing never fails
// either: it yields false, and the earlier file stays whole.
template <typename T>
class JsonFileManager {
public:
    static QCoro::Task<std::shared_ptr<T>> ReadFromFileAsync(QString path)
    {
        co_return Read(path);
    }

    // A null object is written as the JSON value null.
    static QCoro::Task<bool> WriteToFile(std::shared_ptr<const T> value, QString path)
    {
        co_return Write(value.get(), path);
    }

    // Creates the folders of the path (everything before its last "\" or
    // "/"); raises IO::IOException when the folder exists already or cannot
    // be made, std::invalid_argument for a path that could leave the folder.
    static QCoro::Task<void> CreatPathDirectoris(QString path)
    {
        path.replace(u'\\', u'/');
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash < 0)
            co_return;
        const std::optional<QString> folder = JsonFilePath::Resolve(path.left(slash));
        if (!folder)
            throw std::invalid_argument("Not a folder inside the local folder: " + path.toStdString());
        if (QDir(*folder).exists())
            throw IO::IOException(QStringLiteral("The folder exists already: %1").arg(*folder), *folder);
        if (!QDir().mkpath(*folder))
            throw IO::IOException(QStringLiteral("Cannot create the folder %1").arg(*folder), *folder);
    }

    static std::shared_ptr<T> Read(const QString& path)
    {
        try {
            const std::optional<QString> file = JsonFilePath::Resolve(path);
            if (!file)
                return nullptr;
            const std::optional<QByteArray> bytes = JsonFilePath::ReadAll(*file);
            if (!bytes)
                return nullptr;
            const nlohmann::json json = nlohmann::json::parse(bytes->constData(), bytes->constData() + bytes->size());
            if (json.is_null())
                return nullptr;
            auto value = std::make_shared<T>();
            json.get_to(*value);
            return value;
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    static bool Write(const T* value, const QString& path)
    {
        try {
            const std::optional<QString> file = JsonFilePath::Resolve(path);
            if (!file)
                return false;
            const nlohmann::json json = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
            return JsonFilePath::WriteAll(*file, QByteArray::fromStdString(json.dump()));
        } catch (const std::exception&) {
            return false;
        }
    }
};

} // namespace Quorbel
