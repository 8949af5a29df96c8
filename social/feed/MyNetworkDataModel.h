#pragma once

#include "api/lists/NetworkDataModel.h"
#include "api/records/community/Photo.h"

#include <QList>

#include <memory>

namespace Quorbel {

class MyNetworkItem;

// The feed's list of photos. How an answer is read is fixed when the model
// is made: the signed-in network feed answers with cards (photo cards give
// the list's photos, sticker cards are gathered once per id in HeaderCards,
// shown above the list), the public feeds answer with a plain photo page.
class MyNetworkDataModel final : public Network::DataModel::NetworkDataModel<Photo> {
    using Base = Network::DataModel::NetworkDataModel<Photo>;

public:
    enum class AnswerType { NetworkCards, PhotoList };

    static inline const QString PhotoCardType = QStringLiteral("photo_item_card");
    static inline const QString StickerCardType = QStringLiteral("sticker_card");

    MyNetworkDataModel(std::shared_ptr<BaseRequestController> controller, AnswerType type,
                       QObject* parent = nullptr);

    AnswerType Type() const { return type; }
    // The sticker cards seen so far, in answer order; complete when
    // ItemsLoaded is raised for a page.
    const QList<std::shared_ptr<MyNetworkItem>>& HeaderCards() const { return headerCards; }

    // Loads again from the first page; the sticker cards come back with it.
    QCoro::Task<void> Refresh() override;

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;

private:
    void AddHeaderCard(const std::shared_ptr<MyNetworkItem>& card);

    const AnswerType type;
    QList<std::shared_ptr<MyNetworkItem>> headerCards;
};

} // namespace Quorbel
