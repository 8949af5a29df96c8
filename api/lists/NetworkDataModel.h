#pragma once

#include "api/answers/ResponceHandlerArray.h"
#include "api/lists/BaseNetworkDataModel.h"
#include "api/requests/BaseRequestController.h"
#include "api/requests/IPagingRequestController.h"

#include <memory>
#include <optional>

namespace Quorbel::Network::DataModel {

// A list over one request of the community service, paged either by the
// next-page address each answer announces (which the controller then
// requests) or, for a paging controller, by offset: each further page
// advances the offset by the page size, and an empty page, or one shorter
// than the page size it asked for, is the last.
//
// A next-page address on another host than the community service's is
// requested without the service's headers (and, by the controller, without
// the key).
template<typename T>
class NetworkDataModel : public BaseNetworkDataModel<std::shared_ptr<T>> {
    using Base = BaseNetworkDataModel<std::shared_ptr<T>>;

public:
    using typename Base::Answer;

    explicit NetworkDataModel(std::shared_ptr<BaseRequestController> controller, QObject* parent = nullptr)
        : Base(parent), controller(std::move(controller))
    {
        this->Initialize();
    }
    // No request and no load: for models whose owner sets the controller
    // and initializes them later.
    explicit NetworkDataModel(QObject* parent = nullptr) : Base(parent) {}

    const std::shared_ptr<BaseRequestController>& Controller() const { return controller; }
    void SetController(std::shared_ptr<BaseRequestController> value) { controller = std::move(value); }
    const std::optional<QUrl>& NextPageUrl() const { return _nextPageUrl; }

    bool CanRequest() const override { return controller != nullptr; }
    bool IsPageingSupported() const override { return _nextPageUrl.has_value() || Paging() != nullptr; }

    QCoro::Task<void> Refresh() override
    {
        if (IPagingRequestController* paging = Paging(); paging && IsPageingSupported())
            paging->SetOfsset(0);
        if (controller)
            controller->ResetOnGoingUri();
        auto refresh = Base::Refresh();
        co_await refresh;
    }

    // The page the controller's answer gives, as the list takes it.
    static Answer ToAnswer(const IResponceHandler& handler, const IResponceHandlerArray<T>& page)
    {
        Answer answer;
        answer.Error = handler.Error();
        answer.HasResult = handler.GetResult() != nullptr;
        answer.Response = page.Response();
        if (const auto next = page.NextPageUrl(); next && !next->isEmpty())
            answer.NextPageUrl = QUrl(*next);
        return answer;
    }

protected:
    IPagingRequestController* Paging() const { return dynamic_cast<IPagingRequestController*>(controller.get()); }

    // Sends the controller's request and hands its answer back. The request
    // keeps its controller alive while it runs.
    QCoro::Task<HttpAnswer> SendAsync(CancellationToken token)
    {
        const std::shared_ptr<BaseRequestController> sending = controller;
        auto request = StartRequest(*sending, token);
        co_return co_await request;
    }

    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override
    {
        const std::optional<int> asked = AskedCount();
        auto request = SendAsync(token);
        const HttpAnswer http = co_await request;
        const ResponceHandlerArray<T> handler(http);
        Answer answer = ToAnswer(handler, handler);
        answer.RequestedCount = asked;
        co_return answer;
    }

    // The page size the next request sends: only a paging request built by
    // its URL function asks for a number of items (an address given as a
    // whole is requested as it stands).
    std::optional<int> AskedCount() const
    {
        const IPagingRequestController* paging = Paging();
        if (!paging || controller->OnGoingUrl || paging->PageSize() <= 0)
            return std::nullopt;
        return paging->PageSize();
    }

    bool CanLoadNextPage(const Answer& answer) override
    {
        if (!answer.NextPageUrl) {
            // Offset paging ends at an empty page, or at a page shorter than
            // the request asked for.
            const bool shortPage = answer.RequestedCount && answer.Response.size() < *answer.RequestedCount;
            return Paging() && !answer.Response.isEmpty() && !shortPage;
        }
        _nextPageUrl = answer.NextPageUrl;
        controller->OnGoingUrl = answer.NextPageUrl;
        return true;
    }

    void NextPage() override
    {
        if (IPagingRequestController* paging = Paging(); paging && !_nextPageUrl)
            paging->SetOfsset(paging->Ofsset() + paging->PageSize());
    }

private:
    // The controller reads its client kind when the send starts; an address
    // on another host goes out as a plain request, and the controller's own
    // kind is put back once the send has started.
    static QCoro::Task<HttpAnswer> StartRequest(BaseRequestController& request, CancellationToken token)
    {
        const bool foreign = request.OnGoingUrl && !request.IsOwnServiceAddress(*request.OnGoingUrl);
        if (!foreign)
            return request.DoRequestAsync(token);
        const SocialClient::Type kind = request.RequestType();
        request.SetRequestType(SocialClient::Type::Default);
        auto task = request.DoRequestAsync(token);
        request.SetRequestType(kind);
        return task;
    }

    std::shared_ptr<BaseRequestController> controller;
    std::optional<QUrl> _nextPageUrl;
};

} // namespace Quorbel::Network::DataModel
