#include "core/async/NextSignal.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Quorbel;
using Quorbel::Testing::Settle;

namespace {

// A dialog that says no from its destructor, as a popup that goes with its
// window answers its caller.
class AnsweringOnItsWay final : public QDialog {
public:
    ~AnsweringOnItsWay() override { emit finished(QDialog::Rejected); }
};

} // namespace

// Each case is a dialog that is gone before a queued delivery of its signal
// could reach it; the wait ends all the same.
TEST(NextSignal, EndsWithTheSignalOrWithTheSendersEnd)
{
    {
        SCOPED_TRACE("accepted, and deleted on close");
        const QPointer<QDialog> dialog = new QDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto answer = NextSignal(dialog.data(), &QDialog::finished);
        QTimer::singleShot(0, dialog, &QDialog::accept);
        dialog->open();
        EXPECT_EQ(Settle(answer).Value(), std::optional<int>(QDialog::Accepted));
        EXPECT_TRUE(Testing::PumpUntil([&] { return dialog.isNull(); }));
    }
    {
        SCOPED_TRACE("answered before the wait began, then deleted");
        auto* dialog = new QDialog;
        auto answer = NextSignal(dialog, &QDialog::finished);
        dialog->done(7);
        delete dialog;
        EXPECT_EQ(Settle(answer).Value(), std::optional<int>(7));
    }
    {
        SCOPED_TRACE("answered from its destructor");
        auto* dialog = new AnsweringOnItsWay;
        auto answer = NextSignal(dialog, &QDialog::finished);
        delete dialog;
        EXPECT_EQ(Settle(answer).Value(), std::optional<int>(QDialog::Rejected));
    }
    {
        SCOPED_TRACE("deleted without an answer");
        auto* dialog = new QDialog;
        auto answer = NextSignal(dialog, &QDialog::finished);
        delete dialog;
        EXPECT_EQ(Settle(answer).Value(), std::nullopt);
    }
}
