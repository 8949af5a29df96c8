#pragma once

#include "controls/ads/AdsEnums.h"

#include <QObject>

class QBoxLayout;
class QFrame;
class QWidget;

namespace Quorbel::Editor {

struct ToolPageLayout;

// The two banner columns either side of a tool page's work area. They get
// their banners when the page is first shown (never on a phone; a banner that
// cannot be made leaves its column hidden) and show only while the window is
// wider than WidthLimit, so a narrow window keeps its room for the picture,
// and only while their banner has an ad, so no page keeps an empty strip.
class SideAdSections final : public QObject {
    Q_OBJECT

public:
    // Puts area between the two columns in the page's content column.
    SideAdSections(const ToolPageLayout& frame, QWidget* area, QWidget& page,
                   AdUnitEnum unit = AdUnitEnum::editorComponent);
    // The same in a column the page lays out itself (columns parented to
    // the area's parent).
    SideAdSections(QBoxLayout& column, QWidget* area, QWidget& page, AdUnitEnum unit = AdUnitEnum::editorComponent);

    QFrame* Left() const { return m_left; }
    QFrame* Right() const { return m_right; }
    // Fills the empty columns (once the page is shown) and sizes them for
    // the window; called by the page's own events, and by pages that load later.
    void Fill();
    void Update();

    static constexpr int WidthLimit = 1344;
    static constexpr int ColumnWidth = 160;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_page;
    QFrame* m_left;
    QFrame* m_right;
    AdUnitEnum m_unit;
};

} // namespace Quorbel::Editor
