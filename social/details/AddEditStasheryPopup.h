#pragma once

#include "controls/popups/PopupControl.h"

#include <QCoro/QCoroTask>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Quorbel {

class StasheryItem;

// Names a new collection, or renames one and edits its description, and
// sends that to the service itself. Show answers the created or edited
// collection, or null when the popup closed without saving.
class AddEditStasheryPopup : public PopupControl {
    Q_OBJECT

public:
    // updateItem null: a new collection.
    static QCoro::Task<std::shared_ptr<StasheryItem>> Show(QString titleText, std::shared_ptr<StasheryItem> updateItem);

    AddEditStasheryPopup(const QString& titleText, std::shared_ptr<StasheryItem> updateItem);
    ~AddEditStasheryPopup() override;

    const std::shared_ptr<StasheryItem>& UpdateItem() const { return updateItem; }
    bool IsRequesting() const { return isRequesting; }
    QCoro::Task<void> btnDone_Click();

    QLabel* const txtPopupTitle;
    QLineEdit* const txtStasheryTitle;
    QLineEdit* const txtStasheryDescription;
    QPushButton* const btnClose;
    QPushButton* const btnDone;

signals:
    // Once, with the collection saved or null.
    void Finished(std::shared_ptr<Quorbel::StasheryItem> item);

private:
    void Finish(std::shared_ptr<StasheryItem> item);

    std::shared_ptr<StasheryItem> updateItem;
    bool isRequesting = false;
    bool finished = false;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
