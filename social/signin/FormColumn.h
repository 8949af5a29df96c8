#pragma once

#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace Quorbel::Social {

// The sign-in pages' form: a title over the rows, at most 420 wide, on a
// dark card centred in the page with room above and below.
QWidget* FormColumn(const QString& title, const QList<QWidget*>& rows);
// The line that says what is wrong with the form; hidden until then.
QLabel* FormMessage();

} // namespace Quorbel::Social
