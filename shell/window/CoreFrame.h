#pragma once

#include "platform/ui/Frame.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace Quorbel {

class IPopup;

// The program's frame: registered with the SuspensionManager under its name
// (a random one when it has none), so its history is saved and restored.
class CoreFrame : public Platform::Frame {
    Q_OBJECT

public:
    explicit CoreFrame(const QString& frameName = {}, QWidget* parent = nullptr);
    ~CoreFrame() override;

    const QString& FrameName() const { return m_frameName; }

    // The popup that belongs to the frame (back closes it first); the popup
    // must be a QObject so that its end clears it here.
    IPopup* Popup() const;
    void SetPopup(IPopup* popup);

    // Back as the program's pages see it. A frame inside a page overrides
    // them to pass back on to the page's own frame once its history is used
    // up.
    virtual bool CanNavigateBack() const { return CanGoBack(); }
    virtual void NavigateBack() { GoBack(); }

    // A frame that shows a page as one section of another page (a tab of the
    // home page) opens nothing in itself: the pages its page opens are shown
    // in the frame of the page that holds the section, above that page.
    void SetShowsSection(bool value) { m_showsSection = value; }
    bool ShowsSection() const { return m_showsSection; }

private:
    friend class SuspensionManager;
    QString m_frameName;
    QPointer<QObject> m_popupObject;
    IPopup* m_popup = nullptr;
    bool m_showsSection = false;
    // What the SuspensionManager attaches to the frame.
    std::optional<QString> m_sessionStateKey;
    bool m_sessionStateLookedUp = false;
    QVariantMap m_ownSessionState;
};

} // namespace Quorbel
