#pragma once

#include "api/records/editor/ToolItem.h"
#include "resources/DetailArgs.h"
#include "resources/TextParams.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "editor/core/EditorHistory.h"
#include "editor/core/IEditorSharing.h"
#include "shell/pages/CorePage.h"

#include <QDateTime>
#include <QPointer>
#include <QSizeF>
#include <QVariantMap>
#include <QCoro/QCoroTask>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QBoxLayout;
class QPushButton;
class QScrollArea;
class QVariantAnimation;
class QWidget;

namespace Quorbel::Platform {
class ImageView;
}

namespace Quorbel::Editor {

// The page on which a picture stays open while it is edited. The opener
// writes the picture into a pipe and passes that pipe's name as
// "DestinationImagePipe"; every tool gets the current file and the same pipe,
// and whatever comes back through it on activation joins the history.
class Editor : public CorePage {
    Q_OBJECT

public:
    explicit Editor(QWidget* parent = nullptr);
    ~Editor() override;

    // The image pipe; an opener's "DestinationImagePipe" takes its place.
    static inline IO::Pipe<IO::WFile> DestinationImagePipe{QStringLiteral("\\Editor\\DestinationImage")};
    const IO::Pipe<ToolItem> EditorComponentPipe{QStringLiteral("EditorComponentPipe")};
    static IO::Pipe<QString> ImageSourcesPipe() { return IO::Pipe<QString>(QStringLiteral("ImageSourcesPipe")); }
    const IO::Pipe<IO::WFile> OpenAddPhotoPipe{QStringLiteral("OpenAddPhotoPipe")};
    // The choosers' answers: the stickers collected in the resource chooser,
    // a lens flare, a frame.
    const IO::Pipe<Resources::DetailArgsCollection> ClipartReturnPipe{QStringLiteral("CategoryMenuPagePipe")};
    const IO::Pipe<Resources::DetailArgsPtr> LensFlareCategoryMenuReturnPipe{QStringLiteral("LensFlareCategoryMenuReturnPipe")};
    static IO::Pipe<Resources::TextParams> TextCreatorPipe()
    {
        return IO::Pipe<Resources::TextParams>(QStringLiteral("editor TextCreatorPipe"));
    }
    static IO::Pipe<Resources::DetailArgsPtr> CategoryMenuPageFramePipe()
    {
        return IO::Pipe<Resources::DetailArgsPtr>(QStringLiteral("my pipe CategoryMenuPagePipe"));
    }

    IO::WFile SourceImageFile;
    QDateTime EditorOpenTime;
    bool BlockVideoAd = false;
    qint64 EditorOpenCountToday = 0;
    // The window height less the header and the tool strip.
    int MaximumHeight = 0;
    // Asks whether the full-screen video ad is shown at the n-th opening of
    // the day (see AdvertisingManager::ShowVideoAd); replaceable for tests.
    static inline std::function<std::optional<bool>(qint64)> ShowVideoAd;

    const std::vector<IO::WFile>& LastImageFile() const { return m_history.Files(); }
    int curentImageIndex() const { return m_history.CurrentIndex(); }
    bool IsReloading() const { return m_reloading; }
    // The picture on screen and the history entry it was decoded from.
    const QImage& ShownImage() const;
    const IO::WFile& ShownFile() const { return m_shownFile; }

    // Tool page type to analytics item name.
    static const std::vector<std::pair<QString, QString>>& EditorItems();
    // The item of a page type; "none" when it has none.
    static QString EditorItemFor(const QString& pageType);

    // Installed by the program: the export and share popups, and the photo
    // source and text entry popups.
    static inline IEditorSharing* Sharing = nullptr;
    static inline IEditorPopups* Popups = nullptr;
    // Shows an error to the user; the default uses the message popups.
    static inline std::function<void(QString)> ShowError;

    // Counts today's openings and, from the second opening after
    // installation on, asks for the video ad; once per page.
    void Editor_Loaded();
    // Side ad columns on wide desktop windows, the tool strip's height and
    // the picture's fit.
    void Editor_SizeChanged();
    // Fits the picture into the viewer on its longer relative side.
    void SetImageSize(const QImage& bitmap);
    static QSizeF FittedImageSize(QSize pixels, QSizeF available);
    // The viewer's zoom over the fitted size: Ctrl and the wheel, 1 to 8,
    // keeping the point under the pointer in place; a new picture starts at 1.
    double ZoomFactor() const { return m_zoom; }
    void SetZoomFactor(double zoom, QPointF anchor = {-1, -1});
    // The bottom ad row: 50 pixels on a phone, 90 elsewhere; shown only
    // while it holds an ad.
    void CheckAdRowState();

    QCoro::Task<void> ReloadMainImage();
    QCoro::Task<void> UndoEditorButton_OnClick();
    QCoro::Task<void> RedoEditorButton_OnClick();

    // The tool request waiting in EditorComponentPipe, if any.
    void OpenComponent();
    // Opens a tool page with the current file and the image pipe; keys the
    // caller already put in are kept.
    void OpenComponent(const QString& type, QVariantMap parameter = {});
    void NavigateToMagicPage(const QString& magicName);
    void NavigateToEffectPage(const QString& title);
    // Adds the origins a composing tool sent through ImageSourcesPipe to the
    // current file (and its history entry).
    void ListenNewOriginsPipe();
    // current followed by the comma-separated text, each identifier once, in
    // the order of its first occurrence.
    static QString MergeOriginSources(const QString& current, const QString& text);
    // A chooser's answer opens the tool that uses it: the stickers and the
    // lens flare move into a pipe of their own for the add-items page, the
    // first waiting frame goes to the frame page, an added photo stays in
    // its pipe for the add-items page.
    void ListenClipartPipe();
    void ListenLensFlarePipe();
    void ListenFramePipe();
    void ListenAddPhotoPipe();

    void RotateButton_OnClick() { OpenComponent(QStringLiteral("FlipRotate")); }
    // The tool strip: buttons whose page is not part of this build stay
    // hidden, so no button leads nowhere.
    struct ToolButtonRow {
        const char* objectName;
        const char* caption;
        const char* pageType;
        bool inToolStack;
        // The page that takes the chooser's answer, where the button opens a
        // chooser: without it the pick would lead nowhere.
        const char* answerPageType = "";
    };
    static const std::vector<ToolButtonRow>& ToolButtons();
    // The freedesktop name of a tool button's icon, by the button's name.
    static QString ToolIconName(const QString& objectName);
    // The edge of the tool strip's and the header's icons for the page's
    // width: 16 up to 1280, then growing with the width (24 at 1920), at
    // most 32. The buttons grow with their icons.
    static int ToolIconSize(int pageWidth);
    void UpdateToolButtons();
    void FitToolIcons();
    void ToolButton_OnClick(const QString& objectName);
    void ShopButton_Click();
    void CutOut_OnClick();
    void AutoEditButton_OnClick();
    // The adjust page opened on a category: 0 colour, 1 light, 2 structure.
    void AdjustButton_OnClick(int category);
    void FrameButton_OnClick();
    void ClipartButton_OnClick();
    void LensButton_OnClick();
    void EffectsButton_OnClick() { OpenComponent(QStringLiteral("Effect")); }
    void MagicEffectsButton_OnClick() { OpenComponent(QStringLiteral("MagicEffects")); }
    // The tools sub-panel opens over the page; a tap beside it, the resize
    // button or the opening of a tool closes it.
    void ToolsButton_OnClick();
    void DisableTouchesGrid_OnTapped();
    // 0 closed, 1 open; the sub-panel's horizontal scale.
    double ToolStackScale() const { return m_toolStackScale; }
    void ResizeButton_OnClick();
    // Scales the current picture into a new file and takes it like a tool result.
    QCoro::Task<void> resize_OnResize(int width, int height);
    void AddPhotoButton_OnClick();
    // The text entry popup over the picture; a confirmed text opens the
    // add-items page with it.
    void TextButton_OnClick();
    // What the page's saved state keeps of a text being typed into the entry
    // it opened: the text, which shows in the entry again after a restart.
    QString TypedText() const;
    void SetTypedText(const QString& text);
    void TextInput_TextChanged(const QString& newText);
    void CloseEditorButton_OnClick();
    void ShareEditorButton_OnClick();
    void EditorDoneAction();

    void GoBack(BackKeyPressedEventArgs& e) override;
    // True while the history holds a tool's result that the user has not
    // finished exporting.
    bool HoldsUnsavedChanges() const override;
    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

    QWidget* LayoutGrid = nullptr;
    QWidget* adSectionLeft = nullptr;
    QWidget* adSectionRight = nullptr;
    QWidget* AdRow = nullptr;
    QScrollArea* ScrollViewerZoom = nullptr;
    Platform::ImageView* MainImage = nullptr;
    QWidget* ToolsPanel = nullptr;
    QScrollArea* ToolStackPanel = nullptr;
    QWidget* DisableTouchesGridToolsStack = nullptr;
    QPushButton* ToolsButton = nullptr;
    QPushButton* MagicEffectsButton = nullptr;
    QPushButton* CloseEditorButton = nullptr;
    QPushButton* UndoEditorButton = nullptr;
    QPushButton* RedoEditorButton = nullptr;
    QPushButton* ShareEditorButton = nullptr;
    QPushButton* ResizeEditorButton = nullptr;

protected:
    void InitializePage(const Platform::NavigationEventArgs& e) override;
    void OnActivate() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    void BuildToolStrip(QBoxLayout* layout);
    void AnimateToolStack(double to);
    void PlaceToolStack();
    // Navigates when the page type is part of this build.
    bool NavigateTool(const QString& type, const QVariantMap& parameter);
    QCoro::Task<void> ActivateAsync();
    void TakeFromImagePipe();
    void UpdateHistoryButtons();
    // Leaves the editor and logs the end of the session with exitAction;
    // with edits not yet shared or saved, only once the user has agreed to
    // discard them ("Discard changes?"), unless ask is false (no version of
    // the picture can be shown any more).
    void LeaveEditor(const QString& exitAction, bool ask = true);
    QCoro::Task<void> LeaveEditorAsync(QString exitAction, bool ask = true);
    // The history entry to show when the one at failed no longer opens: the
    // one shown, else the nearest whose file is still on disk; -1 for none.
    int FallbackEntry(int failed) const;
    bool m_askingToLeave = false;
    void LogEditorDone(const QString& exitAction);
    void Report(const QString& message);

    EditorHistory m_history;
    IO::WFile m_shownFile;
    // The version the user last finished exporting.
    IO::WFile m_exportedFile;
    bool m_reloading = false;
    // The entry shows over the page for a new text.
    bool m_enteringText = false;
    // A text a saved state kept, to show in the entry once the page is up.
    QString m_keptTypedText;
    bool m_reloadRequested = false;
    double m_toolStackScale = 0;
    double m_zoom = 1;
    QSizeF m_fitted;
    QPointer<QVariantAnimation> m_toolStackAnimation;
};

} // namespace Quorbel::Editor
