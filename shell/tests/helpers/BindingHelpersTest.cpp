#include "shell/helpers/BoolConverter.h"
#include "shell/helpers/BoolOperationObject.h"
#include "shell/helpers/BooleanToVisibilityConverter.h"
#include "shell/helpers/CloseActionHelper.h"
#include "shell/helpers/FuncConverter.h"
#include "foundation/helpers/RelayCommand.h"
#include "shell/helpers/RelayCommandAsync.h"
#include "foundation/helpers/RelayCommands.h"

#include "platform/ui/Visibility.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include <qcoro/qcorotimer.h>

using namespace Quorbel;
using Platform::Visibility;

namespace {

const QMetaType BoolType = QMetaType::fromType<bool>();
const QMetaType VisibilityType = QMetaType::fromType<Visibility>();

QVariant V(Visibility v) { return QVariant::fromValue(v); }

} // namespace

TEST(BoolOperationObject, OperatorsAndNotifications)
{
    BoolOperationObject object;
    QStringList raised;
    QObject::connect(&object, &BoolOperationObject::PropertyChanged, [&raised](const QString& p) { raised << p; });
    EXPECT_FALSE(object.Result());
    object.SetOperand1(true);
    object.SetOperand2(true);
    EXPECT_TRUE(object.Result());
    EXPECT_EQ(raised, (QStringList{"Result", "Result"}));

    raised.clear();
    object.SetOperator("|");
    object.SetOperator("|");
    EXPECT_EQ(raised, (QStringList{"Operator", "Result"}));

    const struct {
        const char* op;
        bool results[4]; // (f,f) (f,t) (t,f) (t,t)
    } table[] = {
        {"&", {false, false, false, true}},
        {"|", {false, true, true, true}},
        {"^", {false, true, true, false}},
        {"==", {true, false, false, true}},
    };
    for (const auto& row : table) {
        object.SetOperator(row.op);
        for (int i = 0; i < 4; ++i) {
            object.SetOperand1(i & 2);
            object.SetOperand2(i & 1);
            EXPECT_EQ(object.Result(), row.results[i]) << row.op << i;
        }
    }
    object.SetOperator("&&");
    try {
        object.Result();
        ADD_FAILURE() << "an unknown operator was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Operator (&&) not supported");
    }
}

TEST(Converters, BooleansVisibilityAndFunctions)
{
    BoolConverter converter;
    EXPECT_EQ(converter.Convert(true, VisibilityType, {}, {}), V(Visibility::Visible));
    EXPECT_EQ(converter.Convert(QVariant(), VisibilityType, {}, {}), V(Visibility::Collapsed));
    EXPECT_EQ(converter.Convert(V(Visibility::Visible), BoolType, {}, {}), QVariant(true));
    EXPECT_EQ(converter.Convert(false, QMetaType::fromType<std::optional<bool>>(), {}, {}).value<std::optional<bool>>(),
              std::optional<bool>(false));
    converter.IsInvert = true;
    EXPECT_EQ(converter.Convert(true, VisibilityType, {}, {}), V(Visibility::Collapsed));
    EXPECT_EQ(converter.ConvertBack(V(Visibility::Collapsed), BoolType, {}, {}), QVariant(true));
    EXPECT_EQ(converter.Convert(QVariant(), VisibilityType, {}, {}), V(Visibility::Visible));
    EXPECT_THROW(converter.Convert(QString("true"), BoolType, {}, {}), std::invalid_argument);
    EXPECT_THROW(converter.Convert(true, QMetaType::fromType<int>(), {}, {}), std::invalid_argument);

    const BooleanToVisibilityConverter toVisibility;
    EXPECT_EQ(toVisibility.Convert(true, VisibilityType, {}, {}), V(Visibility::Visible));
    for (const QVariant& other : {QVariant(false), QVariant(), QVariant(QString("true")), QVariant(1)})
        EXPECT_EQ(toVisibility.Convert(other, VisibilityType, {}, {}), V(Visibility::Collapsed));
    EXPECT_EQ(toVisibility.ConvertBack(V(Visibility::Visible), BoolType, {}, {}), QVariant(true));
    EXPECT_EQ(toVisibility.ConvertBack(true, BoolType, {}, {}), QVariant(false));

    FuncConverter func;
    try {
        func.Convert(1, BoolType, {}, {});
        ADD_FAILURE() << "no function, no failure";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("FuncConverter"), std::string::npos);
    }
    func.Func = [](const QVariant& v) { return QVariant(v.toInt() * 2); };
    EXPECT_EQ(func.Convert(21, BoolType, {}, {}), QVariant(42));
    EXPECT_EQ(func.ConvertBack(4, BoolType, {}, {}), QVariant(8));
}

TEST(Commands, SynchronousCommands)
{
    EXPECT_THROW(RelayCommand(nullptr), std::invalid_argument);
    int runs = 0;
    bool allowed = false;
    RelayCommand command([&runs] { ++runs; }, [&allowed] { return allowed; });
    int changes = 0;
    QObject::connect(&command, &ICommand::CanExecuteChanged, [&](QObject* sender) {
        EXPECT_EQ(sender, &command);
        ++changes;
    });
    EXPECT_FALSE(command.CanExecute({}));
    allowed = true;
    command.RaiseCanExecuteChanged();
    EXPECT_TRUE(command.CanExecute({}));
    command.Execute({});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(RelayCommand([] {}).CanExecute({}));

    QVariant seen;
    RelayCommands withParameter([&seen](const QVariant& p) { seen = p; },
                                [](const QVariant& p) { return p.toInt() > 0; });
    EXPECT_FALSE(withParameter.CanExecute(0));
    EXPECT_TRUE(withParameter.CanExecute(3));
    withParameter.Execute(7);
    EXPECT_EQ(seen, QVariant(7));
    EXPECT_TRUE(RelayCommands(nullptr).CanExecute({}));
    RelayCommands(nullptr).Execute(1);
}

TEST(Commands, AsynchronousCommandIsBusyWhileRunning)
{
    EXPECT_THROW(RelayCommandAsync(nullptr), std::invalid_argument);
    bool fail = false;
    RelayCommandAsync command([&fail]() -> QCoro::Task<void> {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(20);
        co_await timer;
        if (fail)
            throw std::runtime_error("upload failed");
    });
    int changes = 0;
    QObject::connect(&command, &ICommand::CanExecuteChanged, [&changes] { ++changes; });
    EXPECT_TRUE(command.CanExecute({}));
    command.Execute({});
    EXPECT_FALSE(command.CanExecute({}));
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(Testing::PumpUntil([&] { return changes == 1; }));
    EXPECT_TRUE(command.CanExecute({}));

    fail = true;
    command.Execute({});
    ASSERT_TRUE(Testing::PumpUntil([&] { return changes == 2; }));
    EXPECT_EQ(command.LastRun(), RelayCommandAsync::RunState::Failed);
    EXPECT_FALSE(command.CanExecute({}));
}

TEST(CloseActionHelper, RegisterAndRules)
{
    auto label = std::make_unique<QLabel>();
    CloseActionHelper::Unregister(label.get());
    EXPECT_FALSE(CloseActionHelper::IsRegistered(label.get()));
    CloseActionHelper::Register(label.get());
    CloseActionHelper::Register(label.get());
    EXPECT_TRUE(CloseActionHelper::IsRegistered(label.get()));
    CloseActionHelper::Unregister(label.get());
    EXPECT_FALSE(CloseActionHelper::IsRegistered(label.get()));

    int first = 0;
    CloseActionHelper::AddRule<QLabel>([&first](QWidget*, CloseEventArgs& e) {
        ++first;
        e.Cancel = true;
    });
    EXPECT_THROW(CloseActionHelper::AddRule<QLabel>([](QWidget*, CloseEventArgs&) {}), std::invalid_argument);
    const CloseEventHandler* rule = CloseActionHelper::RuleFor(*label);
    ASSERT_NE(rule, nullptr);
    CloseEventArgs args;
    (*rule)(label.get(), args);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(args.Cancel);
    EXPECT_EQ(CloseActionHelper::RuleFor(QWidget()), nullptr);
}
