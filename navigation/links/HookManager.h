#pragma once

#include "controls/links/IActionLinkRouter.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "navigation/links/DecodedLink.h"
#include "navigation/links/HomePageTab.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Quorbel {

class ExploreDataItem;

namespace Platform {
class Frame;
}

// Turns an action link into something that happens in the program: a web
// link goes to the system browser; a "quorbel://" link opens a community or
// shop page in the given frame, asks the home page for a section, a shop item
// or the editor (the three signals), opens a web address it carries, or loads
// a community photo into the editor. One router serves the whole process.
//
// Links are decoded once, after they are taken apart, so an encoded "&" or
// "=" stays inside its value. Only http and https addresses are ever handed
// to the browser.
class HookManager final : public QObject, public IActionLinkRouter {
    Q_OBJECT

public:
    static inline const QString Scheme = QStringLiteral("quorbel://");
    // The mailbox the photo of an editor link is written to.
    static inline const QString NavigateToEditorPipe = QStringLiteral("navigate to editor");
    // The page an editor link opens, and its parameters.
    static inline const QString EditorPageType = QStringLiteral("Editor");

    // Opens an address outside the program; answers whether it could.
    using Launcher = std::function<bool(const QUrl& address)>;

    static HookManager& Instance();
    static HookManager& get_Instance() { return Instance(); }

    // Tests replace the system browser; an empty launcher restores it.
    void SetLauncher(Launcher launcher);

    // The controls' entry: moreInformation is the caller's caption, origin
    // the popup to close once the link is handled (or anything else, or null).
    void Navigate(QWidget* frame, const QString& actionLink, const QString& moreInformation,
                  QObject* origin) override;
    // The whole form: moreInfo is the explore item that carried the link;
    // analyticsInfo may name the "shopOpenSource". Nothing needs to wait for
    // it; it ends when the link has been handled.
    QCoro::Task<void> NavigateAsync(QPointer<QWidget> frame, QString action,
                                    std::shared_ptr<const ExploreDataItem> moreInfo, QString type,
                                    QPointer<QObject> popup, QVariantMap analyticsInfo);

    static DecodedLink EncodeAction(const QString& action);
    // The photo's image in the "navigate to editor" pipe; nothing when any
    // step fails (or the id is no number).
    static QCoro::Task<std::optional<IO::Pipe<IO::WFile>>> DownloadImageByID(QString id);

signals:
    void SelectionChanged(Quorbel::HomePageTab tab);
    void OpenShopItem(const QString& id);
    // The editor component to open; a null text for none.
    void OpenEditor(const QString& component);

private:
    HookManager() = default;

    struct PageRequest {
        QString type;
        QVariantMap parameters;
    };

    bool Launch(const QString& address) const;
    // The page the link opens; acted tells whether it raised an event or
    // launched an address instead.
    std::optional<PageRequest> PageFor(const DecodedLink& link, const ExploreDataItem* moreInfo, const QString& type,
                                       const QVariantMap& analyticsInfo, bool& acted);
    static void OpenPage(QWidget* frame, const PageRequest& page);
    static void ClosePopup(QObject* popup);

    Launcher m_launcher;
};

} // namespace Quorbel
