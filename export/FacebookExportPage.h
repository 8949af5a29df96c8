#pragma once

#include "core/files/WFile.h"
#include "platform/ui/Visibility.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Quorbel {

class LoadingControl;

namespace Platform {
class ImageView;
}

// Posts to the user's Facebook account: the picture with the caption the
// user types, or, for a community photo, a link to its page with a sentence
// that names its author. Signs in first when no token is stored. Opened in a
// popup frame with the navigation parameters "ImageFile" (a file as
// WFileParameter writes it) and, from the share popup of a community photo,
// "ImgUri" (the link as text) and "UserName"; it
// goes back after a post, whatever became of it (the session manager tells
// the user), but for one Facebook refused the token of: that one leads to
// Facebook's sign-in and the page stays for the post to be repeated.
class FacebookExportPage final : public BasePage {
    Q_OBJECT

public:
    static inline const QString PageType = QStringLiteral("FacebookExportPage");
    static void RegisterPageType();

    explicit FacebookExportPage(QWidget* parent = nullptr);

    // Visible until a token is stored, then collapsed.
    Platform::Visibility GridVisibility() const { return m_gridVisibility; }
    void SetGridVisibility(Platform::Visibility value);

    QString accessToken;
    QUrl ImgUri;
    std::optional<IO::WFile> ImageFile;
    QString UserName;

    // The caption of a link post: the typed description and a line break
    // when there is one, then "Check out what <name> made with #Quorbel".
    static QString LinkText(const QString& description, const QString& userName);
    // The width of the picture area for the page's width in a window that
    // high: half the page less 24, or the window's height less 10 when that
    // is the smaller.
    static double PictureAreaWidth(double pageWidth, double windowHeight);

    QCoro::Task<void> Load();
    QCoro::Task<void> DoneButton_OnClick();
    void Grid_SizeChanged();

    // True once the page has signed in (or given up) and shown its picture.
    bool IsReady() const { return m_ready; }

    QWidget* MainGrid;
    QWidget* SignInGrid;
    QWidget* ImageGrid;
    Platform::ImageView* Image;
    QPlainTextEdit* desc;
    QPushButton* PostPhtotoBtn;
    LoadingControl* loadControl;

signals:
    void Ready();

protected:
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    QCoro::Task<void> LoadAndShow();
    void GoBackFromPage();

    Platform::Visibility m_gridVisibility = Platform::Visibility::Visible;
    bool m_ready = false;
};

} // namespace Quorbel
