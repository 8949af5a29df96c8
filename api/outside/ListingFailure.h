#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace Quorbel {

// Why an outside service's listing last failed, so that the page showing it
// can tell the user in the words of the one failure mapping (refused,
// failed, unreadable, no connection) instead of only showing its error
// state.
class ListingFailure {
public:
    // The failure of the last request: the one it threw, or the one its
    // answer reported; none while a request runs or after one that succeeded.
    std::exception_ptr Last() const { return *m_last; }

    // Runs one request of the listing and keeps its failure. The record is
    // shared with the running request, so a request that ends after its
    // listing is gone writes into nothing that was freed.
    template <typename Answer>
    QCoro::Task<std::optional<Answer>> Kept(QCoro::Task<std::optional<Answer>> request)
    {
        const std::shared_ptr<std::exception_ptr> last = m_last;
        *last = nullptr;
        std::optional<Answer> answer;
        try {
            answer = co_await request;
        } catch (...) {
            *last = std::current_exception();
            throw;
        }
        if (answer)
            *last = answer->Error;
        co_return answer;
    }

private:
    std::shared_ptr<std::exception_ptr> m_last = std::make_shared<std::exception_ptr>();
};

} // namespace Quorbel
