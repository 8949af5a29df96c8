#pragma once

#include "api/records/shop/WhatsNewData.h"
#include "controls/popups/PopupControl.h"
#include "platform/ui/Visibility.h"

#include <QPointer>
#include <QPushButton>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace Quorbel {

// The button of a what's-new page; its Tag is the page's button record.
class WhatsNewButton final : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;
    std::optional<WhatsNewButtonData> Tag;
};

// The service's what's-new entries as pages to flip through, with page dots
// and a button per page that can lead into the shop.
class WhatsNewControl final : public PopupControl {
    Q_OBJECT

public:
    using Entries = QList<std::shared_ptr<WhatsNewData>>;

    WhatsNewControl();

    // The frame in which a followed link opens.
    QPointer<QWidget> homeFrame;
    const Entries& WhatsNewDataModel() const { return m_entries; }
    void SetWhatsNewDataModel(Entries entries);

    // The dots' visibility: hidden for a list of exactly one entry.
    static const std::function<Platform::Visibility(const std::any&)>& DotsVisibilityFunc();

    // Follows a shop link of the button; any other link does nothing.
    void BtnGet_Click(QObject* sender);

    QStackedWidget* WhatsNewFlipView;
    QWidget* ContextControl;
    QList<WhatsNewButton*> Buttons() const { return m_buttons; }

private:
    void Rebuild();

    Entries m_entries;
    QList<WhatsNewButton*> m_buttons;
};

} // namespace Quorbel
