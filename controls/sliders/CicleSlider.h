#pragma once

#include <QColor>
#include <QWidget>
#include <optional>
#include <vector>

namespace Quorbel::Controls {

// A horizontal dial: a ruler of ticks (every unit, wide every 5, numbered
// every 10) dragged sideways under a fixed needle to pick a value between
// -Size and Size (an angle, by default). Values wrap into that range; a drag
// or the wheel stops at either end.
class CicleSlider : public QWidget {
    Q_OBJECT

public:
    struct Tick {
        int number;   // -Size … Size
        double width; // 3 every 5, else 1
        bool labelled;
    };

    explicit CicleSlider(QWidget* parent = nullptr);

    double Value() const { return value; }
    // Wraps into -Size … Size; a real change raises ValueChanging and then
    // PropertyChanged("Value"). Neither moves the ruler.
    void Value(double v);
    double Delta() const { return delta; }
    void SetDelta(double d);
    double FontSize() const { return fontsize; }
    void SetFontSize(double size);
    QColor Color() const { return brush; }
    void SetColor(const QColor& color);
    QColor Background() const { return m_background; }
    void SetBackground(const QColor& color);
    int Size() const { return m_size; }
    // At most 180, the ticks made at construction.
    void SetSize(int size);

    // The wrap rule: into -Size … Size, both ends included.
    double currect(double d) const;
    // Places the ticks for the current value.
    void Update();
    // A drag of x pixels: the ruler and the value move together.
    void Translate(double x);
    // Moves the ruler by x units, the value staying.
    void UpDate(double x);
    // Adds val to the value and moves the ruler with it.
    void SetValue(double val);

    std::vector<Tick> Ticks() const;
    const std::vector<double>& TTs() const { return m_tts; }
    // The ruler's offset; none before the first drag step.
    std::optional<double> RulerOffset() const { return m_offset; }

signals:
    void PropertyChanged(const QString& name);
    void ValueChanging(double newValue, double oldValue);
    void ValueChanged(double newValue, double oldValue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void MoveRuler(double pixels);

    static constexpr int MaxSize = 180;
    double value = 0;
    double delta = 7.5;
    std::vector<double> m_tts;
    QColor brush = Qt::white;
    QColor m_background = Qt::transparent;
    double fontsize = 30;
    int m_size = MaxSize;
    double startedvalue = 0;
    std::optional<double> m_offset;
    std::optional<double> m_dragX;
};

} // namespace Quorbel::Controls
