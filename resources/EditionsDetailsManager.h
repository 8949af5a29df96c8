#pragma once

#include "resources/DetailArgs.h"
#include "resources/LocalResourceManager.h"
#include "core/async/CancellationToken.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace Quorbel::Resources {

// The packaged categories of one kind each, as LocalResourceManager reads
// them (the JSON shapes are described there); the background chooser's list;
// the empty "Discover" category; and the one place where a chosen item
// becomes a local file (DownloadDetail). The shop is reached through
// IShopResourceFiles.
class EditionsDetailsManager {
public:
    static EditionsDetailsManager& Instance();

    // "draw_bg.json", an array of Detail records: one category holding them.
    QCoro::Task<std::optional<Categories>> GetDrawBackgrounds() const;
    // "lens_flares.json", an array of Detail records: one category holding them.
    QCoro::Task<std::optional<Categories>> GetLensFalres() const;
    // "mask.json", an array of categories.
    QCoro::Task<std::optional<Categories>> GetMasks() const;
    // "frames.json", an array of categories.
    QCoro::Task<std::optional<Categories>> GetFrames() const;
    // "collage_frames.json", an array of categories.
    QCoro::Task<std::optional<Categories>> GetCollageFrames() const;
    // "cliparts.json", an array of categories (the sticker chooser adds its
    // own shop, recent and community categories beside them).
    QCoro::Task<std::optional<Categories>> GetSticker() const;
    // "collage_meta.json", an array of categories of collage grid templates.
    QCoro::Task<std::optional<Categories>> GetCustomCollages() const;

    // A new, empty "Discover" category on every call; the chooser fills it
    // from the community service.
    std::shared_ptr<Category> GetDiscoverCategory() const;
    // A new, empty "Search" category on every call: the category of items
    // chosen from sticker search results.
    std::shared_ptr<Category> GetSearchCategory() const;

    // The background chooser's categories: the colour category (recent
    // colours under key, then the fill colours), then the packaged
    // backgrounds, each installed shop background package inserted at
    // position 2 (so they stand in reverse order), and a placeholder for
    // each package not installed at the end. A failure while the shop
    // packages are listed or read ends that step quietly with what was
    // gathered; a failure before it fails the task.
    QCoro::Task<Categories> GetBackgrounds(QString key, CancellationToken token) const;

    // The chosen item as a local file with its record, category and
    // analytics description (only when a category is given); null when the
    // file cannot be had.
    // - Shop package item (IsFromShop): from the recent caches when
    //   IsFromRecent, else from its installed package. No file: the
    //   "gen_cant_load_item" dialog is shown and waited for, then null. Type
    //   "IMG" for a collage frame, else "". Every failure, cancellation
    //   included, is passed on.
    // - Any other item: from the recent caches when IsFromRecent, else its
    //   ItemDownloadUrl through the package downloader's cache chain; an
    //   empty DetailUid becomes that address. Type "LNS" for a lens flare,
    //   else "IMG". A cancellation of the token is passed on; any other
    //   failure gives null. IsRWK marks the file's OriginSources with
    //   DetailUid and "," and describes the choice as a discover sticker.
    QCoro::Task<DetailArgsPtr> DownloadDetail(std::shared_ptr<Category> category, std::shared_ptr<Detail> detail,
                                              ItemType type, bool IsRWK,
                                              CancellationTokenSource cancellationTokenSource, QString CategryName,
                                              QString discoverSource) const;

    // Shows the text in a message dialog and completes when the user has
    // closed it. Replaceable (tests record the texts).
    std::function<QCoro::Task<void>(QString)> ShowMessageDialog;

private:
    EditionsDetailsManager();

    QCoro::Task<DetailArgsPtr> DownloadShopDetail(std::shared_ptr<Category> category, std::shared_ptr<Detail> detail,
                                                  ItemType type, CancellationToken token) const;
    QCoro::Task<DetailArgsPtr> DownloadOtherDetail(std::shared_ptr<Category> category,
                                                   std::shared_ptr<Detail> detail, ItemType type, bool IsRWK,
                                                   CancellationToken token, QString CategryName,
                                                   QString discoverSource) const;
    // Step four of GetBackgrounds.
    QCoro::Task<void> AddShopBackgrounds(Categories& categories, CancellationToken token) const;
};

} // namespace Quorbel::Resources
