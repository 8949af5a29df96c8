#pragma once

#include <QWidget>

class QAbstractButton;
class QFrame;
class QLabel;

namespace Quorbel::Controls {

// A tap on a category button; a handler that consumes it marks it handled.
struct CategoryTapEventArgs {
    bool Handled = false;
};

// The base of the category buttons: name, picture, checked mark and click,
// all through six element accessors that a concrete button answers with its
// own elements (the base keeps what it is given).
class EditorCategoryButton : public QWidget {
    Q_OBJECT

public:
    explicit EditorCategoryButton(QWidget* parent = nullptr);

    virtual QFrame* CategoryCheckedBorder() const { return m_checkedBorder; }
    virtual void SetCategoryCheckedBorder(QFrame* v) { m_checkedBorder = v; }
    virtual QFrame* CategoryImageBorder() const { return m_imageBorder; }
    virtual void SetCategoryImageBorder(QFrame* v) { m_imageBorder = v; }
    virtual QLabel* CategoryImg() const { return m_img; }
    virtual void SetCategoryImg(QLabel* v) { m_img = v; }
    virtual QLabel* CategoryNameTBlock() const { return m_name; }
    virtual void SetCategoryNameTBlock(QLabel* v) { m_name = v; }
    virtual QAbstractButton* CategoryMenuButton() const { return m_button; }
    virtual void SetCategoryMenuButton(QAbstractButton* v) { m_button = v; }
    virtual QWidget* CategoryMenuButtonGrid() const { return m_buttonGrid; }
    virtual void SetCategoryMenuButtonGrid(QWidget* v) { m_buttonGrid = v; }

    QString CategoryName() const;
    void SetCategoryName(const QString& name);
    // The picture shown; a null pixmap when there is none.
    QPixmap ButtonIconByBitmapImage() const;
    void SetButtonIconByBitmapImage(const QPixmap& picture);
    bool IsChecked() const;
    void SetIsChecked(bool checked);
    bool IsPicHidden() const;
    void SetIsPicHidden(bool hidden);
    // A package address ("ms-appx:///…") or a file; a picture that cannot be
    // read leaves the button without one.
    QString ImageUriString() const { return imageUriString; }
    void SetImageUriString(const QString& uri);

    void ContentButton_Tap(CategoryTapEventArgs& e);
    // Unchecks the other buttons of the strip, checks this one and reports
    // the click.
    void CheckButton(CategoryTapEventArgs& e);

signals:
    void Click(Quorbel::Controls::EditorCategoryButton* sender, Quorbel::Controls::CategoryTapEventArgs& e);

private:
    QFrame* m_checkedBorder = nullptr;
    QFrame* m_imageBorder = nullptr;
    QLabel* m_img = nullptr;
    QLabel* m_name = nullptr;
    QAbstractButton* m_button = nullptr;
    QWidget* m_buttonGrid = nullptr;
    QString imageUriString;
};

} // namespace Quorbel::Controls
