#include "api/lists/DataModelCollection.h"

#include "api/lists/ModelStates.h"
#include "foundation/helpers/RelayCommand.h"

#include <stdexcept>
#include <utility>

namespace Quorbel::Network::DataModel {

DataModelCollection::DataModelCollection(QObject* parent)
    : QObject(parent),
      states(new ModelStates(this)),
      reloadCommand(new RelayCommand([this] { ReloadExecute(); }, [] { return true; }, this))
{
    states->SetItemCount(10);
    states->SetNetworkErrorVisibility(Visibility::Collapsed);
}

DataModelCollection::~DataModelCollection()
{
    for (Member& member : members)
        Unregister(member);
}

int DataModelCollection::IndexOf(const IDataModel* member) const
{
    for (int i = 0; i < members.size(); ++i)
        if (members.at(i).model == member)
            return i;
    return -1;
}

void DataModelCollection::Add(IDataModel* member) { Insert(Count(), member); }

void DataModelCollection::Insert(int index, IDataModel* member)
{
    if (!member)
        throw std::invalid_argument("DataModelCollection: no member given");
    members.insert(index, Member{member, nullptr, {}});
    emit CollectionChanged();
    members[index] = Register(member);
}

void DataModelCollection::RemoveAt(int index)
{
    Member removed = members.takeAt(index);
    emit CollectionChanged();
    Unregister(removed);
}

bool DataModelCollection::Remove(IDataModel* member)
{
    const int index = IndexOf(member);
    if (index < 0)
        return false;
    RemoveAt(index);
    return true;
}

void DataModelCollection::Replace(int index, IDataModel* member)
{
    if (!member)
        throw std::invalid_argument("DataModelCollection: no member given");
    Member old = std::exchange(members[index], Member{member, nullptr, {}});
    emit CollectionChanged();
    Unregister(old);
    members[index] = Register(member);
}

void DataModelCollection::Clear()
{
    auto removed = std::move(members);
    members.clear();
    emit CollectionChanged();
    for (Member& member : removed)
        Unregister(member);
}

DataModelCollection::Member DataModelCollection::Register(IDataModel* model)
{
    Member member{model, model->States(), {}};
    if (ModelStates* memberStates = model->States()) {
        member.connections << connect(memberStates, &ModelStates::PropertyChanged, this,
                                      &DataModelCollection::SubmodelStatesOnPropertyChanged);
        member.connections << connect(memberStates, &QObject::destroyed, this,
                                      [this](QObject* gone) { Forget(gone); });
    }
    if (RelayCommand* command = model->ReloadCommand())
        member.connections << connect(command, &ICommand::CanExecuteChanged, this,
                                      [this] { reloadCommand->RaiseCanExecuteChanged(); });
    return member;
}

void DataModelCollection::Unregister(Member& member)
{
    for (const auto& connection : member.connections)
        disconnect(connection);
    member.connections.clear();
}

void DataModelCollection::Forget(const QObject* destroyedStates)
{
    // The member is being destroyed: drop it without calling into it.
    for (int i = 0; i < members.size(); ++i) {
        if (members.at(i).statesObject == destroyedStates) {
            Member gone = members.takeAt(i);
            Unregister(gone);
            emit CollectionChanged();
            return;
        }
    }
}

bool DataModelCollection::AnyMember(const auto& test) const
{
    for (const Member& member : members)
        if (const ModelStates* memberStates = member.model->States(); memberStates && test(*memberStates))
            return true;
    return false;
}

void DataModelCollection::SubmodelStatesOnPropertyChanged(const QString& propertyName)
{
    if (!states)
        return;
    // The failure shown is the first failing member's.
    const auto mergeError = [this] {
        std::exception_ptr failure;
        const bool failing = AnyMember([&failure](const ModelStates& s) {
            if (s.NetworkErrorVisibility() != Visibility::Visible)
                return false;
            failure = s.Failure();
            return true;
        });
        states->SetFailure(failure);
        states->SetNetworkErrorVisibility(Platform::ToVisibility(failing));
    };
    const auto mergeCountAndError = [this, &mergeError] {
        int filled = 0;
        for (const Member& member : members)
            if (const ModelStates* memberStates = member.model->States(); memberStates && memberStates->ItemCount() != 0)
                ++filled;
        states->SetItemCount(filled);
        mergeError();
    };
    if (propertyName == QLatin1String("ContentErrorVisibility")) {
        mergeCountAndError();
    } else if (propertyName == QLatin1String("ContentNoDataVisibility")) {
        mergeCountAndError();
        states->set_contentNoDataVisibilitydef(Platform::ToVisibility(
            AnyMember([](const ModelStates& s) { return s.contentNoDataVisibilitydef() == Visibility::Visible; })));
    } else if (propertyName == QLatin1String("IsLoading")) {
        states->SetIsLoading(AnyMember([](const ModelStates& s) { return s.IsLoading(); }));
    } else if (propertyName == QLatin1String("NetworkErrorVisibility")) {
        mergeError();
    } else if (propertyName == QLatin1String("RefreshVisibility")) {
        states->SetRefreshVisibility(Platform::ToVisibility(
            AnyMember([](const ModelStates& s) { return s.RefreshVisibility() == Visibility::Visible; })));
    }
}

void DataModelCollection::ReloadExecute()
{
    // A member's reload may change the collection's state, never its members.
    const auto current = members;
    for (const Member& member : current) {
        RelayCommand* command = member.model->ReloadCommand();
        if (command && command->CanExecute({}))
            command->Execute({});
    }
}

} // namespace Quorbel::Network::DataModel
