#pragma once

#include "api/lists/NetworkDataModel.h"
#include "api/records/community/CardData.h"
#include "foundation/info/QuorbelConst.h"

#include <QStringList>

#include <stdexcept>

namespace Quorbel::Network::DataModel {

// The Tools tab of the search: cards of tools that match the search text,
// each keeping only the tools the editor knows (QuorbelConst::EffectsNameList,
// exact names). When no card of a page keeps a tool, the page brings no cards
// at all. An error answer comes back as it is. A page that is null, or a card
// without its tool list, fails the page.
//
// Card needs `data`, a shared list of items with a `name`.
template<typename Card>
class ToolsSearchDataModelOf : public NetworkDataModel<Card> {
    using Base = NetworkDataModel<Card>;

public:
    using typename Base::Answer;
    using Base::Base;

    // Keeps the known tools of every card, in their order; empties the list
    // when no card keeps one.
    static void KeepKnownTools(QList<std::shared_ptr<Card>>& cards, const QStringList& known)
    {
        bool anyTool = false;
        for (const std::shared_ptr<Card>& card : cards) {
            if (!card || !card->data)
                throw std::runtime_error("A tool card came without its tools.");
            using List = typename std::decay_t<decltype(card->data)>::element_type;
            auto kept = std::make_shared<List>();
            for (const auto& tool : *card->data)
                if (tool && known.contains(tool->name, Qt::CaseSensitive))
                    kept->append(tool);
            anyTool = anyTool || !kept->isEmpty();
            card->data = std::move(kept);
        }
        if (!anyTool)
            cards.clear();
    }

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override
    {
        auto page = Base::RequestAsync(token);
        std::optional<Answer> answer = co_await page;
        if (!answer || answer->Error)
            co_return answer;
        if (!answer->HasResult)
            throw std::runtime_error("The tools search answered nothing.");
        KeepKnownTools(answer->Response, QuorbelConst::EffectsNameList);
        co_return answer;
    }
};

// The list of the search page's Tools tab.
class ToolsSearchDataModel final : public ToolsSearchDataModelOf<CardData> {
public:
    using ToolsSearchDataModelOf::ToolsSearchDataModelOf;
};

} // namespace Quorbel::Network::DataModel
