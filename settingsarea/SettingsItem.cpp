/*
 * Holds one settings entry's values and emits PropertyChanged with the property's name, but only
 * when a setter really changes something. The setters share one compare-and-assign helper, so
 * writing an equal value stays silent.
 */
#include "settingsarea/SettingsItem.h"

namespace Quorbel {

namespace {

template <typename T>
bool Change(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

SettingsItem::SettingsItem(const QString& headerText, const QString& descriptionText, bool isChecked,
                           const QString& propartyName, QObject* parent)
    : QObject(parent)
{
    // Nothing can be connected to this object yet, so the signals these setters emit while it is
    // built reach no one.
    SetHeaderText(headerText);
    SetDescriptionText(descriptionText);
    SetIsSettingChecked(isChecked);
    SetPropName(propartyName);
    SetHeaderSize(16);
}

void SettingsItem::SetHeaderSize(int value)
{
    if (Change(hdrSize, value))
        emit PropertyChanged(QStringLiteral("HeaderSize"));
}

void SettingsItem::SetHeaderText(const QString& value)
{
    if (Change(hdrText, value))
        emit PropertyChanged(QStringLiteral("HeaderText"));
}

void SettingsItem::SetDescriptionText(const QString& value)
{
    if (!Change(descText, value))
        return;
    emit PropertyChanged(QStringLiteral("DescriptionText"));
    // Visibility follows from whether the text is empty, so it is announced with a text change
    // even when it stays the same, as from "a" to "b".
    emit PropertyChanged(QStringLiteral("DescriptionTextVisibility"));
}

void SettingsItem::SetIsSettingChecked(bool value)
{
    if (Change(isSettingChecked, value))
        emit PropertyChanged(QStringLiteral("IsSettingChecked"));
}

void SettingsItem::SetPropName(const QString& value)
{
    if (Change(propName, value))
        emit PropertyChanged(QStringLiteral("PropName"));
}

} // namespace Quorbel
