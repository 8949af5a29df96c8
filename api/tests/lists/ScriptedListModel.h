#pragma once

#include "api/lists/BaseNetworkDataModel.h"
#include "core/async/TaskCompletionSource.h"

#include <QStringList>

#include <stdexcept>
#include <vector>

namespace Quorbel::Testing {

using Network::DataModel::BaseNetworkDataModel;
using Network::DataModel::PageAnswer;

// A list model whose requests the test answers by hand: each request records
// the offset it was sent for and waits until the test answers it, so a test
// decides the order in which loads end. Pages by offset (3 a page) unless it
// is made a single-page list; a short page ends paging.
class ScriptedListModel final : public BaseNetworkDataModel<QString> {
public:
    struct Request {
        int offset;
        TaskCompletionSource<std::optional<Answer>> answer;
    };

    explicit ScriptedListModel(bool paging = true) : paging(paging) { Initialize(); }

    static constexpr int PageSize = 3;
    int Offset = 0;
    std::vector<Request> Requests;

    bool IsPageingSupported() const override { return paging; }

    // The items "item-<offset>" ... of a full server list of `total` items.
    static QStringList Page(int offset, int total)
    {
        QStringList page;
        for (int i = offset; i < std::min(offset + PageSize, total); ++i)
            page << QStringLiteral("item-%1").arg(i);
        return page;
    }

    void Answer(std::size_t request, std::optional<PageAnswer<QString>> answer)
    {
        if (request >= Requests.size())
            throw std::logic_error("no such request");
        Requests[request].answer.TrySetResult(std::move(answer));
    }
    void AnswerFrom(std::size_t request, int total)
    {
        Answer(request, PageAnswer<QString>::Items(Page(Requests.at(request).offset, total)));
    }
    void Fail(std::size_t request)
    {
        Requests.at(request).answer.TrySetException(std::make_exception_ptr(std::runtime_error("no connection")));
    }

    QCoro::Task<void> Refresh() override
    {
        Offset = 0;
        auto load = BaseNetworkDataModel::Refresh();
        co_await load;
    }

protected:
    QCoro::Task<std::optional<PageAnswer<QString>>> RequestAsync(CancellationToken) override
    {
        Requests.push_back({Offset, {}});
        auto task = Requests.back().answer.Task();
        co_return co_await task;
    }
    bool CanLoadNextPage(const PageAnswer<QString>& answer) override
    {
        return paging && answer.Response.size() >= PageSize;
    }
    void NextPage() override { Offset += PageSize; }

private:
    bool paging;
};

} // namespace Quorbel::Testing
