#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Quorbel {

// A page header: a back button and a title, on a light grey or a dark grey
// bar.
class QuorbelUpperHeader : public QWidget {
    Q_OBJECT

public:
    static inline const QColor LightBackground = QColor(0xC9, 0xC9, 0xC9);
    static inline const QColor DarkBackground = QColor(0x25, 0x25, 0x25);

    explicit QuorbelUpperHeader(QWidget* parent = nullptr);

    QString HeaderText() const;
    void set_HeaderText(const QString& value);
    double HeaderTextFontSize() const;
    void set_HeaderTextFontSize(double value);
    const QString& IsGrayBacground() const { return m_isGrayBacground; }
    // "true" in any letter case gives the light bar with black text; anything
    // else, or nothing, the dark bar with white text.
    void set_IsGrayBacground(const QString& value);

    QWidget* const MainGrid;
    QPushButton* const BackButton;
    QLabel* const HeaderTextBlcok;

signals:
    void GoBackClicked(QObject* sender);

private:
    QString m_isGrayBacground;
};

} // namespace Quorbel
