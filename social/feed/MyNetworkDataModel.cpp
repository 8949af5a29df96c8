/*
 * Turns each answer of the feed into a page of photos, in one of two ways fixed at construction. A
 * plain photo page goes through the base class. A card page is split: photo cards become the
 * page's photos, and sticker cards go to headerCards, which gathers them over the pages until
 * Refresh empties it.
 */
#include "social/feed/MyNetworkDataModel.h"

#include "api/answers/ResponceHandlerArray.h"
#include "api/records/community/MyNetworkItem.h"
#include "social/feed/MyNetworkHandlerArray.h"

#include <algorithm>
#include <stdexcept>

namespace Quorbel {

MyNetworkDataModel::MyNetworkDataModel(std::shared_ptr<BaseRequestController> controller, AnswerType type,
                                       QObject* parent)
    : Base(std::move(controller), parent), type(type)
{
}

// Emptied before the base reload, so the sticker cards of the new first page start a fresh list.
QCoro::Task<void> MyNetworkDataModel::Refresh()
{
    headerCards.clear();
    auto refresh = Base::Refresh();
    co_await refresh;
}

// Keeps the first card of an id: cards 5, 7 and 5 leave 5 and 7.
void MyNetworkDataModel::AddHeaderCard(const std::shared_ptr<MyNetworkItem>& card)
{
    const bool known = std::any_of(headerCards.cbegin(), headerCards.cend(),
                                   [&](const std::shared_ptr<MyNetworkItem>& held) { return held->id == card->id; });
    if (!known)
        headerCards.push_back(card);
}

// Two photo cards, a new sticker card and a null give two photos and one header card; other card
// types are passed over.
QCoro::Task<std::optional<MyNetworkDataModel::Answer>> MyNetworkDataModel::RequestAsync(CancellationToken token)
{
    if (type == AnswerType::PhotoList) {
        auto page = Base::RequestAsync(token);
        co_return co_await page;
    }
    auto request = SendAsync(token);
    const HttpAnswer http = co_await request;
    const ResponceHandlerArray<MyNetworkItem> cards(http);
    QList<std::shared_ptr<Photo>> photos;
    for (const std::shared_ptr<MyNetworkItem>& card : cards.Response()) {
        if (!card)
            continue;
        if (card->type == PhotoCardType) {
            if (!card->data || card->data->isEmpty() || !card->data->first())
                throw std::runtime_error("a photo card without its photo");
            photos.push_back(card->data->first());
        } else if (card->type == StickerCardType) {
            AddHeaderCard(card);
        }
    }
    const MyNetworkHandlerArray page(cards.Error(), std::move(photos));
    Answer answer;
    answer.Error = page.Error();
    answer.HasResult = cards.GetResult() != nullptr;
    answer.Response = page.Response();
    // No asked count: a page's sticker cards take places of the limit, so a
    // page with fewer photos than the limit is not the last; the feed ends
    // at a page without photos.
    co_return answer;
}

} // namespace Quorbel
