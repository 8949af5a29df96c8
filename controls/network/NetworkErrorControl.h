#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace Quorbel {

namespace Network::DataModel {
class IDataModel;
}

// The error bar of a list page: it stands in the list's place when the list
// is empty because its request failed, says whether the machine is offline or
// the service failed, and its retry runs the model's ReloadCommand.
// Drawn opaque, while it shows it covers what lies wholly under it (a page's
// content, where the bar stands in the content's place): a screen reader is
// not offered that until the bar goes.
class NetworkErrorControl : public QWidget {
    Q_OBJECT

public:
    explicit NetworkErrorControl(QWidget* parent = nullptr);

    Network::DataModel::IDataModel* Model() const { return m_model; }
    // The model stays owned by the page; null hides the bar.
    void set_Model(Network::DataModel::IDataModel* model);
    // Also shows when a list that already holds items fails to load a later
    // page or a refresh (its items stay): for pages where nothing else tells.
    void set_ShowsPagingErrors(bool value);
    // What the bar says while online, for a page that knows better than its
    // model why its list failed (the words of the failure mapping); an empty
    // answer, or none given, says what ended the model's last load, and
    // "Connection failed" only when nothing is known.
    void set_FailureText(std::function<QString()> text);

    QWidget* const LayoutGrid;
    QLabel* const NoNetworkTextBlock;
    QPushButton* const RetryButton;

protected:
    bool event(QEvent* event) override;

private:
    void controllOpacity();
    void CoverWhatLiesUnder();
    void UpdateFromStates();

    Network::DataModel::IDataModel* m_model = nullptr;
    bool m_showsPagingErrors = false;
    std::function<QString()> m_failureText;
    QMetaObject::Connection m_statesConnection;
    QList<QPointer<QWidget>> m_covered;
};

} // namespace Quorbel
