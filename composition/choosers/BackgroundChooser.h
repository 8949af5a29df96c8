#pragma once

#include "resources/ColorCategory.h"
#include "resources/DetailArgs.h"
#include "resources/LocalResourceManager.h"
#include "resources/ShopCategory.h"
#include "core/async/CancellationToken.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QColor>
#include <QImage>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Choosers {

// The background chooser: plain colours (the user's, newest first, then the
// fixed ones; the colour picker; transparent), the packaged backgrounds and
// the shop's background packages, installable from here. It answers with a
// picture file into "DesinationPipe", or with a DetailArgsPtr into
// "ReturnValuePipe" (a colour alone as its BackgroundColor), then goes back.
class BackgroundChooser : public BasePage {
    Q_OBJECT

public:
    static inline const QString key = QStringLiteral("recentColors");

    explicit BackgroundChooser(QWidget* parent = nullptr);
    ~BackgroundChooser() override;

    std::optional<QString> DesinationPipe;
    std::optional<QString> ReturnValuePipe;

    const Resources::Categories& Categories() const { return m_categories; }
    bool IsLoaded() const { return m_loaded; }

    // "#RRGGBB" opaque or "#AARRGGBB"; any number of "#" is ignored. Throws
    // std::invalid_argument for text that is no colour.
    static QColor GetSolidColorBrush(const QString& hex);
    // "#AARRGGBB", upper case.
    static QString ColorText(const QColor& color);
    // The answer picture of a colour: the largest square picture the device
    // allows, filled with it.
    static QImage ColorImage(const QColor& color);

    QCoro::Task<void> OpenEditorWithColor(QString hexCode);
    // A colour confirmed in the picker: kept among the user's colours (each
    // once, in the order chosen), then answered.
    QCoro::Task<void> ColorChosen(QColor color);
    void colorPickerBorder_Tapped();
    QCoro::Task<void> LocalListView_ItemClick(std::shared_ptr<Resources::Detail> item);
    QCoro::Task<void> ShopListView_ItemClick(std::shared_ptr<Resources::Detail> item,
                                             std::shared_ptr<Resources::ShopCategory> category);
    QCoro::Task<void> InstallItem_Tapped(std::shared_ptr<Resources::ShopCategory> category);
    // Puts the installed package's category in the placeholder's place. A
    // cancellation ends quietly; any other failure tells the user and keeps
    // the placeholder.
    QCoro::Task<void> Downloaded(std::optional<IO::WFile> file, std::shared_ptr<Resources::ShopCategory> placeholder);
    void GoBack(BackKeyPressedEventArgs& e) override;

    QWidget* LayoutRoot = nullptr;
    QWidget* mainPanel1 = nullptr;
    QScrollArea* mainPanel = nullptr;
    QPushButton* CloseButton = nullptr;
    LoadingControl* LoadingCtrl = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> BackgroundChooser_Loaded();
    QCoro::Task<void> DetailSelected(std::shared_ptr<Resources::Detail> item, std::shared_ptr<Resources::Category> category);
    QCoro::Task<void> AnswerWithFile(std::function<QCoro::Task<std::optional<IO::WFile>>(CancellationToken)> fetch);
    void ShowCategories();
    QWidget* ColorSection(const Resources::ColorCategory& colors);
    QWidget* ItemsSection(const std::shared_ptr<Resources::Category>& category);
    QWidget* PlaceholderSection(const std::shared_ptr<Resources::ShopCategory>& category);
    void SetBusy(bool busy);
    void Answer(Resources::DetailArgsPtr args);
    void Answer(IO::WFile file);

    Resources::Categories m_categories;
    bool m_loaded = false;
    bool m_loadStarted = false;
    QVBoxLayout* m_sections = nullptr;
    std::optional<CancellationTokenSource> cancellationTokenSourceOfDetail;
    std::optional<CancellationTokenSource> cancellationTokenSource;
    CancellationTokenSource cts;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

} // namespace Quorbel::Choosers
