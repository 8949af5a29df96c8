#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

namespace Quorbel {

class WebPageEngine;

// One web page in a widget. The browser engine behind it is a module loaded
// when the first of these is made (WebPageEngineModule), so a start that
// opens no web page never loads it. The page only goes where the filter lets
// it; links of schemes the engine would hand to other programs are never
// followed.
class WebPageView final : public QWidget {
    Q_OBJECT

public:
    enum class Profile {
        // The engine's profile that every shared view runs on.
        Shared,
        // A profile of this view's own: it sees no other page's cookies and
        // keeps nothing on disk.
        Own,
    };
    // Asked before the page goes to an address, in its main frame or another.
    using NavigationFilter = std::function<bool(const QUrl& address, bool mainFrame)>;

    WebPageView(Profile profile, NavigationFilter filter, QWidget* parent = nullptr);
    ~WebPageView() override;

    void Load(const QUrl& address);
    // The address shown; empty before the first load.
    QUrl Address() const;

signals:
    // A load that ended, and whether it succeeded.
    void LoadEnded(const QUrl& address, bool succeeded);

private:
    WebPageEngine* m_engine = nullptr;
};

} // namespace Quorbel
