#pragma once

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/community/ContestData.h"

#include <memory>

namespace Quorbel {

// The contests as a list: all of them (type None, voting first, then
// accepting, then ended, each typed) or one phase. The whole list comes in
// one answer.
class ContestDataModel : public Network::DataModel::BaseNetworkDataModel<std::shared_ptr<ContestData>> {
    Q_OBJECT

public:
    explicit ContestDataModel(ContestType type = ContestType::None, QObject* parent = nullptr);

    ContestType Type() const { return type; }
    // Forgets the kept contests first, so the reload asks the service again.
    void Reload() override;

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;

private:
    ContestType type;
};

} // namespace Quorbel
