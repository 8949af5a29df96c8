#pragma once

#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "foundation/analytics/PhotoInfo.h"
#include "shell/pages/CorePage.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace Quorbel::Editor {

// What every tool page gives the editor: the picture to edit and the pipe
// for the result.
class IEditorComponent {
public:
    virtual ~IEditorComponent() = default;
    virtual IO::WFile get_SourceImageFile() const = 0;
    virtual void set_SourceImageFile(IO::WFile file) = 0;
    virtual std::optional<IO::Pipe<IO::WFile>> get_DestinationPipe() const = 0;
    virtual void set_DestinationPipe(std::optional<IO::Pipe<IO::WFile>> pipe) = 0;
};

// The base of the editor's tool pages. The editor navigates to a tool with
// the parameters "SourceImageFile" (a WFile, or a path) and "DestinationPipe"
// (the name of a pipe of WFile, which is the whole identity of a pipe); Done awaits the tool's Save, which writes the
// result into that pipe, and goes back; Close goes back without a result,
// asking first while the page holds changes.
class EditorComponent : public CorePage, public IEditorComponent {
    Q_OBJECT

public:
    explicit EditorComponent(QWidget* parent = nullptr);
    ~EditorComponent() override;

    IO::WFile SourceImageFile;
    std::optional<IO::Pipe<IO::WFile>> DestinationPipe;

    IO::WFile get_SourceImageFile() const override { return SourceImageFile; }
    void set_SourceImageFile(IO::WFile file) override { SourceImageFile = std::move(file); }
    std::optional<IO::Pipe<IO::WFile>> get_DestinationPipe() const override { return DestinationPipe; }
    void set_DestinationPipe(std::optional<IO::Pipe<IO::WFile>> pipe) override { DestinationPipe = std::move(pipe); }

    bool IsChange() const { return isChange; }
    bool HoldsUnsavedChanges() const override { return isChange; }
    void SetIsChange(bool value) { isChange = value; }
    double ResolutionPercent() const { return resolutionPercent; }
    void SetResolutionPercent(double value) { resolutionPercent = value; }

    // The analytics item name of the tool being shown; set by the editor.
    static QString get_EditorItem() { return s_editorItem; }
    static void set_EditorItem(QString value) { s_editorItem = std::move(value); }
    static bool IsResize() { return s_isResize; }
    static Analytics::PhotoInfo& Photo_Info();
    // Carries the identifiers of the pictures a composed result was made of.
    static IO::Pipe<QString> ImageSourcesPipe();

    // Asks whether unsaved changes may be discarded; the default shows the
    // yes/no popup ("Discard changes?"). Replaceable for tests and for pages
    // hosted without the root grid.
    static inline std::function<QCoro::Task<bool>()> AskToDiscard;
    // Asks it by AskToDiscard where one is set, else by the popup.
    static QCoro::Task<bool> AskWhetherToDiscard();

    // Done: guarded against re-entry; awaits Save and goes back when it
    // answers true.
    void done_Click(QAbstractButton* sender);
    QCoro::Task<void> DoneAsync(QAbstractButton* sender);
    void close_Click();
    QCoro::Task<void> CloseClickAsync();
    // True when the page was left.
    virtual QCoro::Task<bool> Close();
    // Renders the result, writes it into DestinationPipe and answers true;
    // false keeps the page open. The base answers false.
    virtual QCoro::Task<bool> Save();
    virtual void CompositionTarget_Rendering() {}

    void GoBack(BackKeyPressedEventArgs& e) override;
    void CurrentModel_BackKeyPressd(BackKeyPressedEventArgs& e);

    // The picture to edit within the editing size limit. A picture within it
    // is handed on as it is; a larger one is scaled into a new temporary PNG
    // (which keeps the flags and origin of the given file) and the given file
    // is never written. Nothing when the file cannot be read or scaled.
    static QCoro::Task<std::optional<IO::WFile>> ResizeImageIfLarge(IO::WFile file);
    // The picture to edit as the editor opens it: `shown`, upright and within
    // the editing size limit, and the file to edit from. A picture within the
    // limit is its own file; a larger one is decoded straight to the limit
    // and its copy (a new temporary PNG with the given file's flags and
    // origin, as ResizeImageIfLarge makes) is written on the thread pool
    // while the caller draws `shown`: the copy is on disk once `written`
    // ends, which it does at once for a file of its own. A JPEG cut short is
    // decoded as far as its data goes and gets such a copy too (`cutShort`),
    // for the caller to say so.
    struct WorkingPicture {
        QImage shown;
        IO::WFile file;
        QCoro::Task<void> written;
        bool cutShort = false;
        // The picture's own size when it was larger than the editing limit
        // and `shown` is reduced to it; invalid otherwise.
        QSize reducedFrom;
    };
    // Fails with the reason the picture does not open: the file's own
    // (IO::FileNotFoundException and the others of WFile::OpenAsync) or the
    // decoder's ImageDecodeException; a copy that cannot be written fails
    // `written`.
    static QCoro::Task<std::optional<WorkingPicture>> OpenWorkingPictureAsync(IO::WFile file);
    // A file's bytes decoded as OpenWorkingPictureAsync shows them: upright,
    // and reduced to the editing limit when they are over it. Throws when
    // they hold no picture. Safe on any thread, so a picture about to be
    // opened can be decoded ahead with it.
    static QImage DecodeWorkingPicture(const QByteArray& bytes);
    // The picture of a file turned upright by its orientation tag; a file
    // that does not decode fails the task.
    static QCoro::Task<QImage> DecodeUprightAsync(IO::WFile file);
    // The same, decoded on the thread pool, for a page that shows its loading
    // overlay meanwhile (decoding on the UI thread would never paint it).
    static QCoro::Task<QImage> DecodeUprightOnPoolAsync(IO::WFile file);

    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

    // The display's scale as one of the factors the tool pages draw for
    // (1.0, 1.2, 1.4, 1.5, 1.6, 1.8, 2.25); any other scale gives 1.0.
    static double GetResolutionPercent();
    static double ResolutionFactorFor(int scalePercent);
    // Stores GetResolutionPercent in ResolutionPercent.
    void EditorComponent_SizeChanged();
    // "Portrait" when the page's window is narrower than it is high, else
    // "Landscape"; the page carries the name in its "VisualState" property.
    static QString SetVisualState(QWidget* page);
    // Physical pixels per layout unit where element is shown, measured by
    // rendering a 100 x 100 area of it.
    QCoro::Task<double> DesctopScaleCalculate(QWidget* element);
    // Whether the bottom ad row may be added; the default asks the client.
    static inline std::function<bool()> IsOnline;
    // The ad row under the page's content, once per page, for tool pages
    // that do not place their own ad; queued, so a page is laid out first.
    void EditorComponent_Loaded();
    QWidget* AdRow() const { return m_adRow; }

    // A file as a navigation parameter: plain values, so that the frame can
    // keep it with the page state ({FilePath, OriginSources, IsSticker}).
    static QVariant FileToParameter(const IO::WFile& file);
    // Takes that map, or a bare path; anything else throws
    // std::invalid_argument.
    static IO::WFile FileFromParameter(const QVariant& value);

protected:
    void LoadState(LoadStateEventArgs&) override {}
    void OnActivate() override { CorePage::OnActivate(); }
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Logs "edit_item_open" for the tool being left, unless its item is empty.
    static void LogItemOpen();
    void LeaveToEditor();

    double resolutionPercent = 0;
    bool isChange = true;
    bool isHandle = false;

private:
    QWidget* m_adRow = nullptr;
    bool m_loaded = false;
    static inline QString s_editorItem;
    static inline bool s_isResize = false;
};

} // namespace Quorbel::Editor
