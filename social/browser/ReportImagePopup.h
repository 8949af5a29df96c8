#pragma once

#include "controls/popups/PopupControl.h"

#include <QCoro/QCoroTask>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Quorbel {

// Reports a community photo: the user picks one of three categories, then
// one of its sub-categories, and the report goes out at once; "This is My
// Image" opens the copyright claim form instead, whose fields all go with
// the report. The popup closes itself after the service took a report.
class ReportImagePopup : public PopupControl {
    Q_OBJECT

public:
    // The report type of the copyright claim.
    static inline const QString MyImageTag = QStringLiteral("3.1");

    static ReportImagePopup* Show(const QString& currentPhotoID);

    explicit ReportImagePopup(QString currentPhotoID);
    ~ReportImagePopup() override;

    const QString& CurrentPhotoID() const { return currentPhotoID; }
    // Sends after the sign-in gate; a claim with a field left empty (or
    // blank) sends nothing and says what is missing.
    QCoro::Task<void> SendReport(QString report, QString type, bool isSubmit);

    QWidget* const header;
    QWidget* const firstCategory;
    QWidget* const firstSubCategory;
    QWidget* const secondSubCategory;
    QWidget* const thirdSubCategory;
    QWidget* const reportMyImage;
    QLineEdit* const txtURL;
    QLineEdit* const txtDesc;
    QLineEdit* const txtFirstName;
    QLineEdit* const txtLastName;
    QLineEdit* const txtAddress;
    QLineEdit* const txtPhone;
    QLineEdit* const txtEmail;
    QLineEdit* const txtYourName;
    QCheckBox* const cb1;
    QCheckBox* const cb2;
    QPushButton* const submitButton;
    // The entries, in the order shown: the three categories, then the
    // sub-categories of each (myImage among them).
    QList<QPushButton*> CategoryEntries() const { return categories; }
    QList<QPushButton*> SubCategoryEntries() const { return subCategories; }
    QPushButton* myImage = nullptr;

private:
    void Build();
    QWidget* BuildForm();
    void firstCategory_Tapped(int index);
    void subCategory_Tapped(QPushButton* entry);
    void Refit();

    const QString currentPhotoID;
    QList<QPushButton*> categories;
    QList<QPushButton*> subCategories;
    bool sending = false;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
