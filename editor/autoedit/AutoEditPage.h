#pragma once

#include "editor/core/EditorComponent.h"
#include "shell/widgets/TypeParam.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QListWidget;
class QPushButton;

namespace Filterwerk {
class IEffectsWrapperStatics;
}

namespace Quorbel {
class AutoImage;
class LoadingControl;
}

namespace Quorbel::Platform {
class ImageView;
}

namespace Quorbel::Editor {

// The one-tap auto edit: seven ready variants of the picture in a list (the
// picture itself, the automatic adjustment and colour splash, and four
// engine effects), made one after another and each shown the moment it is
// made. Done hands the chosen variant to the editor; Edit opens the tool that
// makes that variant, on the unedited picture, set up as the variant was.
//
// The page works on the editor's picture as ResizeImageIfLarge hands it (the
// source file itself is never written). A failure before the adjusted
// picture exists drops both adjustment items; the engine variants are still
// made. Edit is off for "None" and for a variant whose tool is not part of
// the build; Done on a variant not yet made keeps the page open.
class AutoEditPage : public EditorComponent {
    Q_OBJECT

public:
    explicit AutoEditPage(QWidget* parent = nullptr);
    ~AutoEditPage() override;

    // The effects engine the variants come from; the program's own unless
    // replaced (tests record the calls).
    static inline std::function<Filterwerk::IEffectsWrapperStatics*()> Engine;

    // The effect page's selection of the effect with that title, as its
    // "DefoultParams": "menu" is the effect's position in its menu and
    // "item" its category. Empty when the catalogue has no such effect.
    static QVariantMap EffectSelection(const QString& effectTitle);

    QCoro::Task<bool> Save() override;
    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

    void Selector_OnSelectionChanged(int index);
    QCoro::Task<void> EditButton_click();

    // The titles in list order.
    QStringList Titles() const;
    int IsSelect() const { return isSelect; }
    // The variant at a list position; null until it is made.
    QImage Variant(int index) const;
    const AutoImage* Item(int index) const;
    // All variants are made (or given up).
    bool IsBuilt() const { return m_built; }
    float Contrast() const { return contrast; }
    float Brightness() const { return brightness; }

    QListWidget* ImageListViewHorizontal = nullptr;
    Platform::ImageView* OriginImage = nullptr;
    LoadingControl* loadingControl = nullptr;
    QPushButton* EditButtun = nullptr;
    QPushButton* editor_close = nullptr;
    QPushButton* done = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void OnActivate() override;

private:
    struct Entry;

    void InitializeComponent();
    QCoro::Task<void> BuildAsync();
    QCoro::Task<void> MakeAdjust(const QImage& picture);
    QCoro::Task<void> GetEffect(const QImage& picture);
    void SetVariant(const QString& title, QImage image);
    void RemoveItem(const QString& title);
    int IndexOf(const QString& title) const;
    void UpdateEditButton();
    // A text the editor is waiting to place: the add page places it, and its
    // result goes to the editor through this page.
    bool TextIsWaiting() const;
    void ListenTextPipe();
    // The chosen variant as a file, written when it has none yet; nothing for
    // a variant not yet made.
    QCoro::Task<std::optional<IO::WFile>> StoreSelected();

    std::vector<std::unique_ptr<Entry>> imageList;
    IO::WFile m_source;
    int isSelect = 0;
    float contrast = 0;
    float brightness = 0;
    float hue = 0;
    bool isFirst = true;
    bool m_built = false;
    // A tool opened by Edit may answer through the editor's pipe. Kept with
    // the page's state: the frame makes the page anew when the tool goes back.
    bool m_openedTool = false;
};

} // namespace Quorbel::Editor
