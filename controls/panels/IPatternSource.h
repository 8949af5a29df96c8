#pragma once

#include "core/async/CancellationToken.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace Quorbel::Resources {
class Category;
class Detail;
class ShopCategory;
}

namespace Quorbel::Controls {

// Where the pattern list finds its backgrounds: the packaged ones and those
// of the installed shop packages, their icons and their files. The program
// wires the shop's implementation in; files are answered as paths, nothing
// when there is none.
class IPatternSource {
public:
    virtual ~IPatternSource() = default;
    virtual QCoro::Task<QList<std::shared_ptr<Resources::Category>>> GetEditionCategoriesAsync() = 0;
    // The category of each installed background package, in order.
    virtual QCoro::Task<QList<std::shared_ptr<Resources::ShopCategory>>> GetUserShopBackgroundsAsync(CancellationToken token) = 0;
    virtual QCoro::Task<std::optional<QString>> getDetailIconAsync(std::shared_ptr<Resources::ShopCategory> category,
                                                                   std::shared_ptr<Resources::Detail> detail) = 0;
    // The resource's file from its package.
    virtual QCoro::Task<std::optional<QString>> getSvgStreamAsync(std::shared_ptr<Resources::ShopCategory> category,
                                                                  std::shared_ptr<Resources::Detail> detail,
                                                                  CancellationToken token) = 0;
    // A packaged background's file, from the download cache or the network.
    virtual QCoro::Task<std::optional<QString>> DownloadDetailAsync(std::shared_ptr<Resources::Detail> detail,
                                                                    CancellationToken token) = 0;

    // The source the hosts hand their pattern list; nothing until the
    // program sets one.
    static std::shared_ptr<IPatternSource> Current() { return Slot(); }
    static void SetCurrent(std::shared_ptr<IPatternSource> source) { Slot() = std::move(source); }

private:
    static std::shared_ptr<IPatternSource>& Slot()
    {
        static std::shared_ptr<IPatternSource> current;
        return current;
    }
};

} // namespace Quorbel::Controls
