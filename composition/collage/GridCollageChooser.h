#pragma once

#include "resources/LocalResourceManager.h"
#include "core/files/WFile.h"
#include "shell/pages/BasePage.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <array>
#include <memory>
#include <optional>

class QListWidget;
class QPushButton;
class QScrollArea;

namespace Quorbel {
class LoadingControl;
}
namespace Quorbel::IO {
class DiskCache;
}
namespace Quorbel::Resources {
class Detail;
}

namespace Quorbel::Editor::Collage {

// The page on which the user picks the grid layout of a new collage: the
// packaged layouts in five lists (square, landscape, portrait, cover and
// lines, the categories by position), each drawn as a small icon that is
// rendered once and then kept in a disk cache of its own. A tap on one
// writes a DetailArgsPtr with it into "ReturnValuePipe" and goes back; a
// tap beside the panel or Close goes back without writing.
class GridCollageChooser : public BasePage {
    Q_OBJECT

public:
    // The five lists in the order the categories come, each with the
    // prefix of its icons' cache keys.
    enum List { Square, Landscape, Portrait, FBCover, Lines };
    static constexpr int ListCount = 5;
    static constexpr double IconSize = 160;
    static constexpr double IconBorder = 2;
    static inline const QString CacheFolder = QStringLiteral("cache\\customshapecollageQB");
    static constexpr int CacheLimit = 200;

    explicit GridCollageChooser(QWidget* parent = nullptr);
    ~GridCollageChooser() override;

    std::optional<QString> ReturnValuePipe;

    // The cache key of a layout's icon: the list's prefix, the layout's
    // position in its category and a digest of its outlines, so that a
    // changed packaged list never shows the icon of another layout.
    static QString IconKey(List list, qsizetype position, const Resources::Detail& layout);

    const QList<std::shared_ptr<Resources::Detail>>& Items(List list) const { return m_items[list]; }
    QListWidget* ListView(List list) const { return m_lists[list]; }
    const Resources::Categories& Categories() const { return m_categories; }
    // The lists are full (or their categories missing) and shown.
    bool IsLoaded() const { return m_loaded; }

    // Answers with the first layout the selection added; one that added
    // none (a deselection) answers nothing and stays.
    void List_SelectionChanged(const QList<std::shared_ptr<Resources::Detail>>& added);

    QWidget* layoutGrid = nullptr;
    QWidget* mainPanel1 = nullptr;
    QScrollArea* mainPanel = nullptr;
    QPushButton* CloseButton = nullptr;
    LoadingControl* LoadControl = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> GridCollageChooser_Loaded();
    QCoro::Task<void> FillList(List list);
    QCoro::Task<std::shared_ptr<Resources::Detail>> GetDetailWithIconAsync(std::shared_ptr<Resources::Detail> detail,
                                                                          QString key);
    void HideLoading();

    std::shared_ptr<IO::DiskCache> diskCache;
    Resources::Categories m_categories;
    std::array<QList<std::shared_ptr<Resources::Detail>>, ListCount> m_items;
    std::array<QListWidget*, ListCount> m_lists{};
    int m_fillsRunning = 0;
    bool m_loaded = false;
    bool m_loadStarted = false;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

} // namespace Quorbel::Editor::Collage
