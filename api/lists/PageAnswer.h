#pragma once

#include <QList>
#include <QUrl>

#include <exception>
#include <optional>

namespace Quorbel::Network::DataModel {

// One page as a list model's request hands it over: the failure the answer
// reports (an HTTP error, an unreadable body, a status other than
// "success"), whether it carried a result at all (a `null` body does not),
// the page's items and the next-page address it announced. RequestedCount is
// how many items the request asked for, when it said: a page with fewer is
// the last.
template<typename T>
struct PageAnswer {
    std::exception_ptr Error;
    bool HasResult = false;
    QList<T> Response;
    std::optional<QUrl> NextPageUrl;
    std::optional<int> RequestedCount;

    static PageAnswer Items(QList<T> items, std::optional<QUrl> nextPageUrl = std::nullopt)
    {
        PageAnswer answer;
        answer.HasResult = true;
        answer.Response = std::move(items);
        answer.NextPageUrl = std::move(nextPageUrl);
        return answer;
    }
};

} // namespace Quorbel::Network::DataModel
