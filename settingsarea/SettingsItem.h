#pragma once

#include "platform/ui/Visibility.h"

#include <QObject>
#include <QString>

namespace Quorbel {

// One entry of the settings list: its title (also what a click is told
// apart by), a description, and the state and setting name of an entry that
// is a switch. Every setter that changes a value announces the property.
class SettingsItem final : public QObject {
    Q_OBJECT

public:
    SettingsItem(const QString& headerText, const QString& descriptionText, bool isChecked,
                 const QString& propartyName, QObject* parent = nullptr);

    int HeaderSize() const { return hdrSize; }
    void SetHeaderSize(int value);
    const QString& HeaderText() const { return hdrText; }
    void SetHeaderText(const QString& value);
    const QString& DescriptionText() const { return descText; }
    // Also announces "DescriptionTextVisibility".
    void SetDescriptionText(const QString& value);
    Platform::Visibility DescriptionTextVisibility() const { return Platform::ToVisibility(!descText.isEmpty()); }
    bool IsSettingChecked() const { return isSettingChecked; }
    void SetIsSettingChecked(bool value);
    const QString& PropName() const { return propName; }
    void SetPropName(const QString& value);

signals:
    void PropertyChanged(const QString& propertyName);

private:
    int hdrSize = 0;
    QString hdrText;
    QString descText;
    bool isSettingChecked = false;
    QString propName;
};

} // namespace Quorbel
