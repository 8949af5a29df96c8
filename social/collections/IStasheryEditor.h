#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel {

class StasheryItem;

// The popup that names a new collection or renames one and sends that to the
// service itself; the program installs it. Without one nothing is edited.
class IStasheryEditor {
public:
    virtual ~IStasheryEditor() = default;

    // The collection made or renamed; none when the user closed the popup.
    // updateItem: the collection to rename, none to make a new one.
    virtual QCoro::Task<std::shared_ptr<StasheryItem>> Show(QString titleText, std::shared_ptr<StasheryItem> updateItem) = 0;

    static std::shared_ptr<IStasheryEditor> Current();
    static void SetCurrent(std::shared_ptr<IStasheryEditor> editor);
};

} // namespace Quorbel
