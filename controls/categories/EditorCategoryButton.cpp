/*
 * Works the name, picture and checked mark through the virtual element accessors, so the elements
 * have to be in place before these methods are called. The checked and picture-hidden states
 * aren't stored: they are the visibility of the two borders. A tap goes through ContentButton_Tap
 * to CheckButton, which ends in Click.
 */
#include "controls/categories/EditorCategoryButton.h"

#include "core/net/PackageAddress.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLayout>

namespace Quorbel::Controls {

EditorCategoryButton::EditorCategoryButton(QWidget* parent) : QWidget(parent) {}

QString EditorCategoryButton::CategoryName() const
{
    return CategoryNameTBlock()->text();
}

void EditorCategoryButton::SetCategoryName(const QString& name)
{
    CategoryNameTBlock()->setText(name);
}

QPixmap EditorCategoryButton::ButtonIconByBitmapImage() const
{
    return CategoryImg()->pixmap();
}

void EditorCategoryButton::SetButtonIconByBitmapImage(const QPixmap& picture)
{
    CategoryImg()->setPixmap(picture);
}

bool EditorCategoryButton::IsChecked() const
{
    // isHidden reads the border's own flag, so a checked button counts as checked even while its
    // strip isn't on screen.
    return !CategoryCheckedBorder()->isHidden();
}

void EditorCategoryButton::SetIsChecked(bool checked)
{
    CategoryCheckedBorder()->setVisible(checked);
}

bool EditorCategoryButton::IsPicHidden() const
{
    return CategoryImageBorder()->isHidden();
}

void EditorCategoryButton::SetIsPicHidden(bool hidden)
{
    CategoryImageBorder()->setVisible(!hidden);
}

void EditorCategoryButton::SetImageUriString(const QString& uri)
{
    imageUriString = uri;
    QString path = uri;
    if (Net::PackageAddress::IsPackageAddress(uri)) {
        try {
            path = Net::PackageAddress::ResolveFile(uri);
        } catch (const std::exception&) {
            path.clear();
        }
    }
    QPixmap picture;
    if (!path.isEmpty())
        picture.load(path);
    // The picture is fitted into 40 by 40 with its proportions kept: 80 by 40 becomes 40 by 20.
    SetButtonIconByBitmapImage(picture.isNull() ? QPixmap() : picture.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void EditorCategoryButton::ContentButton_Tap(CategoryTapEventArgs& e)
{
    if (e.Handled)
        return;
    e.Handled = true;
    CheckButton(e);
}

// Only direct children of the same parent are unchecked, so buttons must share one panel to
// exclude each other. Click is emitted even if this button was already checked.
void EditorCategoryButton::CheckButton(CategoryTapEventArgs& e)
{
    if (QWidget* panel = parentWidget()) {
        for (auto* sibling : panel->findChildren<EditorCategoryButton*>(Qt::FindDirectChildrenOnly))
            if (sibling->IsChecked())
                sibling->SetIsChecked(false);
    }
    CategoryCheckedBorder()->setVisible(true);
    emit Click(this, e);
}

} // namespace Quorbel::Controls
