#pragma once

#include "api/outside/Paging.h"

#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace Quorbel {

// One page of a Graph list as the list models read it.
template <typename T>
struct FacebookResponseHandler {
    std::exception_ptr Error;
    QList<T> Response;
    // Absent when the answer carries no "paging" member.
    std::optional<::Quorbel::Paging> Paging;
    QString NextPageUrl;
};

} // namespace Quorbel
