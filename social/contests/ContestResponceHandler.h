#pragma once

#include "api/answers/IResponceHandlerArray.h"
#include "api/records/community/ContestData.h"

namespace Quorbel {

// A contest list as one complete page: the contests of one or all phases.
class ContestResponceHandler : public IResponceHandlerArray<ContestData> {
public:
    explicit ContestResponceHandler(QList<std::shared_ptr<ContestData>> response) : response(std::move(response)) {}

    QList<std::shared_ptr<ContestData>> Response() const override { return response; }
    std::optional<QString> NextPageUrl() const override { return std::nullopt; }
    std::exception_ptr Error() const override { return nullptr; }

private:
    QList<std::shared_ptr<ContestData>> response;
};

} // namespace Quorbel
