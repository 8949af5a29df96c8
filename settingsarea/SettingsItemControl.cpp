/*
 * Lays out one settings row and passes its switch's changes on as OnChanged, with the row itself
 * as sender, so one handler can serve several rows. The labels and the switch hold the row's
 * state; the getters read it straight from them, and no second copy has to be kept in step.
 */
#include "settingsarea/SettingsItemControl.h"

#include "settingsarea/ToggleSwitch.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace Quorbel {

SettingsItemControl::SettingsItemControl(QWidget* parent)
    : QWidget(parent), m_header(new QLabel(this)), m_description(new QLabel(this)), m_switch(new ToggleSwitch(this))
{
    m_header->setObjectName(QStringLiteral("SettingsNotificationHeader"));
    m_description->setObjectName(QStringLiteral("SettingsNotificationDescriptionBlock"));
    m_switch->setObjectName(QStringLiteral("SettingNotificationToggleSwitch"));
    m_header->setStyleSheet(QStringLiteral("font-size: 16px;"));
    m_description->setStyleSheet(QStringLiteral("color: #9a9aa6;"));
    m_description->setWordWrap(true);
    auto* const grid = new QGridLayout(this);
    grid->setContentsMargins(24, 8, 24, 8);
    grid->addWidget(m_header, 0, 0);
    grid->addWidget(m_description, 1, 0);
    // Spans both text rows, so the switch is centred against title and description together.
    grid->addWidget(m_switch, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColumnStretch(0, 1);
    // Listens to toggled, not clicked: clicked is silent when setChecked changes the state.
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) { emit OnChanged(this, on); });
}

QString SettingsItemControl::HeaderContent() const { return m_header->text(); }

void SettingsItemControl::SetHeaderContent(const QString& text)
{
    m_header->setText(text);
    // The switch shows no words of its own: screen readers read what it turns on.
    m_switch->setAccessibleName(text);
}

QString SettingsItemControl::SettingsNotificationDescriptionContent() const { return m_description->text(); }

void SettingsItemControl::SetSettingsNotificationDescriptionContent(const QString& text)
{
    m_description->setText(text);
}

bool SettingsItemControl::SettingNotificationToggleSwitchValue() const { return m_switch->isChecked(); }

// Setting the state the switch already has emits no OnChanged, because toggled fires only on a
// real change.
void SettingsItemControl::SetSettingNotificationToggleSwitchValue(bool on) { m_switch->setChecked(on); }

} // namespace Quorbel
