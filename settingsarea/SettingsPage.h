#pragma once

#include "shell/pages/CorePage.h"

#include <QList>
#include <QPointer>

class QAbstractButton;
class QListWidget;
class QListWidgetItem;

namespace Quorbel {

namespace SettingsArea {
class NotificationSettings;
}
class SettingsItem;

// The settings list beside the view of the chosen entry: in a window at
// least 640 wide the list keeps a 320 column and the view takes the rest;
// narrower, the view fills the page and back brings the list again. The
// entries are the in-app notifications (only for a user signed in when the
// page was made), the language choice and the about page. Before a click a
// wide page shows a hint beside the list instead of an empty column.
//
// The header's back button sends the same back request as the shell's
// keyboard and mouse back, which reaches GoBack.
class SettingsPage final : public CorePage {
    Q_OBJECT

public:
    static constexpr const char* PageType = "SettingsPage";
    // The list column beside a view, and the half page width it needs.
    static constexpr int ListColumnWidth = 320;
    // The widest a view's text runs: on a wide page the view stands centred
    // in its column at this width, so that its lines stay readable.
    static constexpr int ReadableMeasure = 760;

    SettingsPage();
    ~SettingsPage() override;

    static void RegisterPageType();

    const QList<SettingsItem*>& SetingsItemCollection() const { return m_items; }
    bool IsSelected() const { return m_isSelected; }
    void SetIsSelected(bool value) { m_isSelected = value; }

    // The width of the list column (gr1); the view column (gr2) takes the
    // rest of the page.
    int ListPanelWidth() const;
    // The view shown for the chosen entry; null before a click.
    QWidget* DetailView() const;
    QListWidget* ListView() const { return m_listView; }
    // The hint beside the list before a click.
    QWidget* ChooseHint() const { return m_chooseHint; }
    SettingsArea::NotificationSettings* InAppNotificationsSettings() const;

    void ListView_ItemClick(int row);
    void GoBack(BackKeyPressedEventArgs& e) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Init();
    QWidget* MakeHeader();
    QWidget* MakeChooseHint();
    void MainPage_SizeChanged(int newWidth);
    void SetListPanelWidth(int width);
    // 320 beside a view when half the width reaches it, else none.
    static int ColumnBesideView(int pageWidth);

    // Made with the page and reused at every click, so its switches keep
    // their last states between visits.
    QPointer<SettingsArea::NotificationSettings> m_inAppNotificationsSettings;
    QList<SettingsItem*> m_items;
    bool m_isSelected = false;
    // The entry last clicked; -1 before any (the list's own current row
    // moves with the keyboard focus).
    int m_selectedRow = -1;
    QWidget* gr1;
    QWidget* gr2;
    QListWidget* m_listView;
    QWidget* m_chooseHint = nullptr;
};

} // namespace Quorbel
