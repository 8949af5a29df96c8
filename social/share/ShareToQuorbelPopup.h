#pragma once

#include "social/share/ShareBase.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace Quorbel::Social {

// The compact publish popup of the export choices: a preview, the
// description, the only-me and Reworkable switches and one share button
// ("Save" when a published photo is changed). It passes the sign-in gate
// before anything is sent and sizes itself to the window.
class ShareToQuorbelPopup final : public ShareBase {
    Q_OBJECT

public:
    explicit ShareToQuorbelPopup(bool openFromEditor = false);

    // Opens the popup on the window for the picture (the export popup's
    // community button).
    static ShareToQuorbelPopup* Show(const IO::WFile& picture, bool openFromEditor);

    QPlainTextEdit* Desc() const override { return Desc1; }
    LoadingControl* ProgRing() const override { return ProgRing1; }
    QListWidget* UserItemsListView() const override { return UserItemsListView1; }
    QListWidget* TagItemsListView() const override { return TagItemsListView1; }

    QCoro::Task<void> ShareBtn_Click();

    QLabel* UploadImg;
    QPlainTextEdit* Desc1;
    QListWidget* TagItemsListView1;
    QListWidget* UserItemsListView1;
    QCheckBox* OnlyMeToggle;
    QCheckBox* ReworkableToggle;
    QPushButton* ShareBtn;
    QPushButton* BackVector;
    LoadingControl* ProgRing1;

protected:
    void Desc_TextChanged() override;
    void PopupControl_VisibleBoundsChanged() override;

private:
    void ShareToQuorbelPopup_Loaded();
    void OnlyMeToggled(bool on);
    void ReworkableToggled(bool on);

    bool m_sharing = false;
};

} // namespace Quorbel::Social
