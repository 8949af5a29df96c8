#include "social/collections/AddEditStasheryEditor.h"

#include "social/details/AddEditStasheryPopup.h"

namespace Quorbel {

QCoro::Task<std::shared_ptr<StasheryItem>> AddEditStasheryEditor::Show(QString titleText,
                                                                       std::shared_ptr<StasheryItem> updateItem)
{
    co_return co_await AddEditStasheryPopup::Show(std::move(titleText), std::move(updateItem));
}

} // namespace Quorbel
