#pragma once

#include "api/lists/NetworkDataModel.h"

#include <QList>

#include <memory>
#include <optional>
#include <type_traits>

namespace Quorbel::Network::DataModel {

namespace Detail {

// A card's items, whether the card holds them as a list or as a shared list
// that may be absent (null).
template<typename L>
const auto* ListOf(const L& list)
{
    if constexpr (IsSharedPtr<L>::value)
        return list.get();
    else
        return &list;
}

// The stream item of a card item that is the item itself.
struct ItemAsIs {
    template<typename I>
    std::shared_ptr<I> operator()(std::shared_ptr<I> item) const
    {
        return item;
    }
};

} // namespace Detail

// An endless stream opened by a set of cards: the first answer is a list of
// cards, of which the endless one (`infinite`) gives the stream's first items
// and, in its `content_url`, the address where the stream continues; the other
// cards are kept as HeaderCards, in answer order, to show above the stream.
// Every later answer is a plain page of items. A refresh, which puts the
// request back at its first address, starts again from the cards.
//
// Card needs `infinite`, `content_url` and `data` (its card items); Convert
// turns a card item into a stream item.
template<typename Card, typename Item, typename Convert = Detail::ItemAsIs>
class InfiniteDataModel : public NetworkDataModel<Item> {
    using Base = NetworkDataModel<Item>;

public:
    using typename Base::Answer;
    using CardList = QList<std::shared_ptr<Card>>;

    explicit InfiniteDataModel(std::shared_ptr<BaseRequestController> controller, QObject* parent = nullptr)
        : Base(std::move(controller), parent)
    {
    }
    explicit InfiniteDataModel(QObject* parent = nullptr) : Base(parent) {}

    // Complete once a first answer has been read (ItemsLoaded).
    const CardList& HeaderCards() const { return headerCards; }
    // The endless card of the first answer; kept across a reload.
    const std::shared_ptr<Card>& MainCardInfo() const { return mainCardInfo; }

    // The header cards come back with the next first answer.
    void Reload() override
    {
        headerCards.clear();
        Base::Reload();
    }

    QCoro::Task<void> Refresh() override
    {
        headerCards.clear();
        auto refresh = Base::Refresh();
        co_await refresh;
    }

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override
    {
        const std::shared_ptr<BaseRequestController> controller = this->Controller();
        if (controller->OnGoingUrl) {
            auto page = Base::RequestAsync(token);
            co_return co_await page;
        }
        const std::weak_ptr<const int> alive = this->Lifetime();
        auto request = this->SendAsync(token);
        const HttpAnswer http = co_await request;
        const ResponceHandlerArray<Card> cards(http);
        if (cards.Error() || alive.expired())
            co_return std::nullopt;
        Answer answer;
        answer.HasResult = true;
        for (const std::shared_ptr<Card>& card : cards.Response()) {
            if (!card)
                continue;
            if (!card->infinite) {
                headerCards.append(card);
                continue;
            }
            if (const auto* items = Detail::ListOf(card->data))
                for (const auto& item : *items)
                    if (item)
                        answer.Response.append(Convert{}(item));
            mainCardInfo = card;
            const QUrl next(card->content_url);
            if (!next.isEmpty())
                controller->OnGoingUrl = controller->BaseUri().resolved(next);
        }
        co_return answer;
    }

private:
    CardList headerCards;
    std::shared_ptr<Card> mainCardInfo;
};

} // namespace Quorbel::Network::DataModel
