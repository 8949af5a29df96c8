#pragma once

#include "api/answers/UnsettledChange.h"
#include "controls/popups/PopupControl.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Quorbel {

class StasheryItem;

// Names a new collection, or renames one and edits its description, and
// sends that to the service itself. Show answers the created or edited
// collection, or null when the popup closed without saving. A change whose
// answer never came is looked for on the service, and Done sends it again
// only when the service does not have it.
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
    // The change the service holds: the popup answers it and closes.
    void Saved(const QString& title, const QString& desc);
    // Asks the service about the unsettled change and says what came of
    // it; true when it was made (the popup is then finished).
    QCoro::Task<bool> SettleAndSay(QString title, QString desc, bool afterLoss);

    std::shared_ptr<StasheryItem> updateItem;
    bool isRequesting = false;
    bool finished = false;
    // A create or rename that went out without an answer, with what it sent;
    // made is the collection a create was found as.
    UnsettledChange unsettled;
    QString unsettledTitle;
    QString unsettledDesc;
    // The ids of the collections of the title being made that the user had
    // before the create went out.
    QStringList titledBefore;
    std::shared_ptr<std::shared_ptr<StasheryItem>> made = std::make_shared<std::shared_ptr<StasheryItem>>();
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
