#pragma once

#include <QObject>
#include <QString>

namespace Quorbel::Editor::Collage {

// Whether a popup view is open, for pages that keep their pivot still and
// their scroll bars off meanwhile. One instance for the program's run.
class StaticValues : public QObject {
    Q_OBJECT

public:
    static StaticValues& Current();

    // As needed while no popup view is open, off while one is.
    Qt::ScrollBarPolicy ScrollBarVisibility() const { return m_scrollBarVisibility; }
    void SetScrollBarVisibility(Qt::ScrollBarPolicy value);
    bool PivotIsLocked() const { return m_pivotIsLocked; }
    void SetPivotIsLocked(bool value);

signals:
    // Raised with the flag's name, only when it changes.
    void PropertyChanged(const QString& name);

private:
    StaticValues() = default;

    Qt::ScrollBarPolicy m_scrollBarVisibility = Qt::ScrollBarAsNeeded;
    bool m_pivotIsLocked = false;
};

} // namespace Quorbel::Editor::Collage
