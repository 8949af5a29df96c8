#include "foundation/info/DeviceSpaceManager.h"

#include "foundation/info/StorageItemExtensions.h"

#include "core/files/StorageFolders.h"
#include "texts/AppResources.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include <QtDebug>

namespace Quorbel {

namespace {

QString Text(const char* key)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString());
}

// The program's window, which the warning stands over; none before it shows.
QWidget* ProgramWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active->window();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() == Qt::Window)
            return widget;
    }
    return nullptr;
}

} // namespace

DeviceSpaceManager& DeviceSpaceManager::Instance()
{
    static DeviceSpaceManager instance;
    return instance;
}

DeviceSpaceManager::DeviceSpaceManager()
    : m_freeSpace([] { return StorageItemExtensions::GetFreeSpace(IO::StorageFolders::LocalFolder().Path()); })
{
    m_timer.setInterval(CheckInterval);
    connect(&m_timer, &QTimer::timeout, this, &DeviceSpaceManager::CheckingForEnoughFreeSpace);
    m_timer.start();
}

void DeviceSpaceManager::CheckingForEnoughFreeSpace()
{
    if (m_isErrorMessageShowing)
        return;
    m_running.emplace(CheckAsync());
}

bool DeviceSpaceManager::IsEnoughFreeSpace(quint64 freeBytes)
{
    return double(freeBytes) * (1.0 / 1024) * (1.0 / 1024) >= ThresholdMB;
}

QCoro::Task<bool> DeviceSpaceManager::IsEnoughFreeSpace()
{
    auto measuring = m_freeSpace();
    const quint64 freeBytes = co_await measuring;
    co_return IsEnoughFreeSpace(freeBytes);
}

QCoro::Task<void> DeviceSpaceManager::CheckAsync()
{
    if (m_isErrorMessageShowing)
        co_return;
    m_isErrorMessageShowing = true;
    bool warned = false;
    try {
        auto measuring = IsEnoughFreeSpace();
        if (!co_await measuring) {
            ShowWarning();
            warned = true;
        }
    } catch (const std::exception& error) {
        // A measurement that fails is no reason to stop warning for the rest
        // of the run: the next page activation or tick tries again.
        qWarning() << "Free space check failed:" << error.what();
    }
    if (!warned)
        m_isErrorMessageShowing = false;
}

// The check ends when the warning is closed, whichever way.
void DeviceSpaceManager::ShowWarning()
{
    auto* box = new QMessageBox(QMessageBox::Warning, Text("low_storage_message"), Text("storage_warning_message"),
                                QMessageBox::NoButton, ProgramWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* const ok = box->addButton(Text("gen_ok"), QMessageBox::AcceptRole);
    // Dressed as the program's other OK buttons are, from the style's own set
    // (this floor has no theme of its own).
    ok->setIcon(box->style()->standardIcon(QStyle::SP_DialogOkButton, nullptr, ok));
    connect(box, &QDialog::finished, this, [this] { m_isErrorMessageShowing = false; });
    m_warning = box;
    box->open();
}

} // namespace Quorbel
