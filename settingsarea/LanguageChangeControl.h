#pragma once

#include "shell/pages/CorePage.h"

#include <QList>
#include <QPair>
#include <QString>

#include <QCoro/QCoroTask>

class QRadioButton;
class QVBoxLayout;

namespace Quorbel {

// The language choice of the settings page: one button per language of the
// text table and one for the system's. A choice, once confirmed, is stored
// as "CultureString" (the system's removes it) and takes effect at the next
// start; the user is asked whether to quit now.
class LanguageChangeControl final : public CorePage {
    Q_OBJECT

public:
    // The look of the language buttons.
    static const QString TextRadioButtonStyle;

    LanguageChangeControl();

    // Culture code and shown name, in the order of the buttons; the empty
    // code is the system's language.
    const QList<QPair<QString, QString>>& Languages() const { return languages; }
    const QString& CultureString() const { return m_cultureString; }
    void SetCultureString(const QString& value) { m_cultureString = value; }
    QList<QRadioButton*> Buttons() const;

private:
    void LanguageChangeControl_Loaded();
    void InitRadioButton();
    QCoro::Task<void> rbtn_Checked(QRadioButton* button);
    void CheckCode(const QString& code);

    QList<QPair<QString, QString>> languages;
    QString m_cultureString;
    QWidget* m_layoutStack;
    QVBoxLayout* m_stack;
};

} // namespace Quorbel
