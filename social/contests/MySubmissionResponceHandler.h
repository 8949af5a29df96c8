/*
 * Wraps a list that is already complete as a page answer. It reports neither a next page nor an
 * error, so a failure has to reach the caller as an exception before one of these is built.
 */
#pragma once

#include "api/answers/IResponceHandlerArray.h"
#include "api/records/community/MySubmissionPhoto.h"

namespace Quorbel {

// The user's entries to one contest as one complete page.
class MySubmissionResponceHandler : public IResponceHandlerArray<MySubmissionPhoto> {
public:
    explicit MySubmissionResponceHandler(QList<std::shared_ptr<MySubmissionPhoto>> response)
        : response(std::move(response))
    {
    }

    QList<std::shared_ptr<MySubmissionPhoto>> Response() const override { return response; }
    std::optional<QString> NextPageUrl() const override { return std::nullopt; }
    std::exception_ptr Error() const override { return nullptr; }

private:
    QList<std::shared_ptr<MySubmissionPhoto>> response;
};

} // namespace Quorbel
