#pragma once

#include "api/lists/IDataModel.h"

#include <QList>
#include <QObject>
#include <QString>

namespace Quorbel::Network::DataModel {

// The lists of one page under one state and one retry: the collection keeps
// its own ModelStates merged from its members' (one loading flag, one error
// panel, one empty panel, one refresh button) and its ReloadCommand retries
// every member that can retry. It is an IDataModel itself, so a collection
// can be a member of another.
//
// Members are not owned; a member that is destroyed leaves the collection.
// The merged state follows a member from its first notification after it was
// added; its merged ItemCount is the number of members that hold items, and
// starts at 10 so that no empty panel shows before a member has reported.
class DataModelCollection : public QObject, public IDataModel {
    Q_OBJECT

public:
    explicit DataModelCollection(QObject* parent = nullptr);
    ~DataModelCollection() override;

    ModelStates* States() const override { return states; }
    RelayCommand* ReloadCommand() const override { return reloadCommand; }

    int Count() const { return static_cast<int>(members.size()); }
    IDataModel* At(int index) const { return members.at(index).model; }
    int IndexOf(const IDataModel* member) const;

    void Add(IDataModel* member);
    void Insert(int index, IDataModel* member);
    void RemoveAt(int index);
    bool Remove(IDataModel* member);
    void Replace(int index, IDataModel* member);
    // Removes every member and ends every subscription.
    void Clear();

signals:
    // After the members changed and before the added ones are followed.
    void CollectionChanged();

private:
    struct Member {
        IDataModel* model = nullptr;
        // The member's states as registered; matched when they are destroyed,
        // when the member can no longer be asked.
        const QObject* statesObject = nullptr;
        QList<QMetaObject::Connection> connections;
    };

    Member Register(IDataModel* model);
    static void Unregister(Member& member);
    void Forget(const QObject* destroyedStates);
    void SubmodelStatesOnPropertyChanged(const QString& propertyName);
    void ReloadExecute();
    bool AnyMember(const auto& test) const;

    QList<Member> members;
    ModelStates* states = nullptr;
    RelayCommand* reloadCommand = nullptr;
};

} // namespace Quorbel::Network::DataModel
