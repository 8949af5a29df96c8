#pragma once

#include "core/pipes/Pipe.h"

#include <QUuid>

#include <memory>

namespace Quorbel::Shop {

// A record too rich for a navigation parameter (a category with its items, a
// hot card) travels through a named pipe; the parameter carries the name.
// The record stays in the pipe, so the page finds it again when the user
// comes back to it; a page restored in a later run finds nothing there.
template <typename T>
struct ShopPageDataPipe {
    static QString Put(std::shared_ptr<T> record)
    {
        const QString name = QStringLiteral("ShopPageData ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        IO::Pipe<std::shared_ptr<T>>(name).Write(std::move(record));
        return name;
    }

    // The record under name; none when the pipe holds none.
    static std::shared_ptr<T> Find(const QString& name)
    {
        if (name.isEmpty())
            return nullptr;
        const IO::Pipe<std::shared_ptr<T>> pipe(name);
        if (pipe.IsEmpty())
            return nullptr;
        try {
            std::shared_ptr<T> record = pipe.Read();
            pipe.Write(record);
            return record;
        } catch (const std::exception&) {
            return nullptr; // a value of another kind is no record
        }
    }
};

} // namespace Quorbel::Shop
