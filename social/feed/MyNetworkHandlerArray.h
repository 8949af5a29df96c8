#pragma once

#include "api/answers/IResponceHandlerArray.h"
#include "api/records/community/Photo.h"

#include <QList>

#include <exception>
#include <memory>
#include <optional>

namespace Quorbel {

// One page of the network feed as the feed's list takes it: the photos of
// its photo cards, no next-page address (the feed pages by offset), and the
// error of the answer it was read from, so that a refused feed reaches the
// list as a failure rather than as an empty page.
class MyNetworkHandlerArray final : public IResponceHandlerArray<Photo> {
public:
    MyNetworkHandlerArray(std::exception_ptr error, QList<std::shared_ptr<Photo>> photos)
        : error(std::move(error)), photos(std::move(photos))
    {
    }

    QList<std::shared_ptr<Photo>> Response() const override { return photos; }
    std::optional<QString> NextPageUrl() const override { return QString(); }
    std::exception_ptr Error() const override { return error; }

private:
    std::exception_ptr error;
    QList<std::shared_ptr<Photo>> photos;
};

} // namespace Quorbel
