#pragma once

#include "api/records/shop/ShopItem.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel::Shop {

// Installed packages found damaged on the device (a package file or an entry
// of it that no longer reads), by download address. A damaged package is
// deleted and its item's installed flag cleared, so every install path
// downloads it anew; the mark stays for the rest of the run so the shop can
// say why the package is no longer installed, until it is downloaded again.
// UI thread only.
class DamagedPackages {
public:
    DamagedPackages() = delete;

    // Marks the item's package, deletes its file, clears and saves the
    // flag; the first time in a run it tells the user that the package is
    // damaged and can be installed again. Failures of the deletion are
    // swallowed: the mark holds anyway.
    static QCoro::Task<void> DiscardAsync(std::shared_ptr<ShopItem> item);
    // The same for an address the catalogue does not know: the file goes,
    // nobody is told.
    static QCoro::Task<void> DiscardAsync(QString url);

    static bool IsMarked(const QString& url);
    // The package has arrived anew.
    static void Forget(const QString& url);
    // The words the user reads, for the item of that name.
    static QString Message(const QString& name);
};

} // namespace Quorbel::Shop
