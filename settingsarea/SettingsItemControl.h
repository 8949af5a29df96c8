#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace Quorbel {

// One switch row of the settings views: a title, a description and the
// switch. OnChanged follows every change of the switch, by the user or by
// the value setter alike.
class SettingsItemControl final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsItemControl(QWidget* parent = nullptr);

    QString HeaderContent() const;
    void SetHeaderContent(const QString& text);
    QString SettingsNotificationDescriptionContent() const;
    void SetSettingsNotificationDescriptionContent(const QString& text);
    bool SettingNotificationToggleSwitchValue() const;
    void SetSettingNotificationToggleSwitchValue(bool on);

    QCheckBox* SettingNotificationToggleSwitch() const { return m_switch; }

signals:
    void OnChanged(Quorbel::SettingsItemControl* sender, bool isOn);

private:
    QLabel* m_header;
    QLabel* m_description;
    QCheckBox* m_switch;
};

} // namespace Quorbel
