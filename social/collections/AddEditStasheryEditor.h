#pragma once

#include "social/collections/IStasheryEditor.h"

namespace Quorbel {

// The collection editor of the profile and collection pages: the popup that
// names or renames a collection and saves it with the service.
class AddEditStasheryEditor final : public IStasheryEditor {
public:
    QCoro::Task<std::shared_ptr<StasheryItem>> Show(QString titleText, std::shared_ptr<StasheryItem> updateItem) override;
};

} // namespace Quorbel
