#pragma once

#include <QLineEdit>

namespace Quorbel {

// A text box that shows its watermark while it is empty and has no focus.
// The state is looked at again when the focus comes or goes, not on typing.
class WatermarkTextBox final : public QLineEdit {
    Q_OBJECT

public:
    static constexpr const char* WatermarkVisible = "WatermarkVisible";
    static constexpr const char* WatermarkCollapsed = "WatermarkCollapsed";

    explicit WatermarkTextBox(QWidget* parent = nullptr);

    const QString& Watermark() const { return m_watermark; }
    void SetWatermark(const QString& watermark);
    const QString& VisualState() const { return m_state; }

    void GoToWatermarkVisualState(bool hasFocus);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void GoToVisualState(const QString& stateName);

    QString m_watermark;
    QString m_state;
};

} // namespace Quorbel
