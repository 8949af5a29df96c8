/*
 * Lists the languages as radio buttons and stores the confirmed choice for the next start. Each
 * Loaded signal reads the stored code and rebuilds the buttons, with the matching one checked. A
 * user's tap runs rbtn_Checked, which asks first, then either stores the new code or puts the
 * check back through CheckCode. m_cultureString holds the code in force throughout, and both the
 * rebuild and the way back rely on it.
 */
#include "settingsarea/LanguageChangeControl.h"

#include "api/records/common/LocalizedText.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/ElementLifetime.h"
#include "shell/window/AppModel.h"
#include "foundation/settings/LocalCultureSetting.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Quorbel {

// The indicator has no size, so the text colour is the only mark of the checked button.
const QString LanguageChangeControl::TextRadioButtonStyle = QStringLiteral(
    "QRadioButton { font-size: 16px; padding: 0px 24px; min-height: 40px; max-height: 40px; }"
    "QRadioButton::indicator { width: 0px; height: 0px; }"
    "QRadioButton:checked { color: #4aa3ff; }");

// The codes are the values stored and later compared, by exact match: a stored "pt-BR" would not
// find the button "pt". Changing a code here would leave an earlier stored choice without its
// button.
LanguageChangeControl::LanguageChangeControl()
    : languages{{QString(), LocalizedText("system_language", "System language")},
                {QStringLiteral("ar"), QStringLiteral("Arabic")},
                {QStringLiteral("bn"), QStringLiteral("Bangla")},
                {QStringLiteral("de"), QStringLiteral("German")},
                {QStringLiteral("en-US"), QStringLiteral("English US")},
                {QStringLiteral("es"), QStringLiteral("Spanish")},
                {QStringLiteral("fr"), QStringLiteral("French")},
                {QStringLiteral("hi"), QStringLiteral("Hindi")},
                {QStringLiteral("hy"), QStringLiteral("Armenian")},
                {QStringLiteral("in"), QStringLiteral("Indonesia")},
                {QStringLiteral("it"), QStringLiteral("Italian")},
                {QStringLiteral("ja"), QStringLiteral("Japanese")},
                {QStringLiteral("ko"), QStringLiteral("Korean")},
                {QStringLiteral("pl"), QStringLiteral("Polish")},
                {QStringLiteral("pt"), QStringLiteral("Portuguese")},
                {QStringLiteral("ru"), QStringLiteral("Russian")},
                {QStringLiteral("th"), QStringLiteral("Thai")},
                {QStringLiteral("tr"), QStringLiteral("Turkish")},
                {QStringLiteral("vi"), QStringLiteral("Vietnamese")},
                {QStringLiteral("zh"), QStringLiteral("Simplified Chinese")}},
      m_layoutStack(new QWidget(this)), m_stack(new QVBoxLayout(m_layoutStack))
{
    setObjectName(QStringLiteral("ThisPage"));
    m_layoutStack->setObjectName(QStringLiteral("LayoutStack"));
    m_stack->setContentsMargins(0, 8, 0, 8);
    m_stack->setSpacing(0);
    auto* const root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // Titled like the other views of the settings page.
    auto* const title = new QLabel(LocalizedText("gen_language", "Language"), this);
    title->setObjectName(QStringLiteral("TitleTextBlock"));
    title->setStyleSheet(QStringLiteral("font-size: 22px; padding: 16px 24px 8px 24px;"));
    root->addWidget(title);
    // Twenty languages are taller than a short window: the list scrolls.
    auto* const scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("LanguageScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    // The column takes the width of the viewport, which is why the horizontal bar can stay off.
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* const column = new QWidget(scroller);
    auto* const stacked = new QVBoxLayout(column);
    stacked->setContentsMargins(0, 0, 0, 0);
    m_layoutStack->setParent(column);
    stacked->addWidget(m_layoutStack);
    // Takes up spare height in a tall window, so the buttons stay together at the top.
    stacked->addStretch(1);
    scroller->setWidget(column);
    root->addWidget(scroller, 1);
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this,
            &LanguageChangeControl::LanguageChangeControl_Loaded);
}

// Builds a new list on each call, in the order the buttons were created, which is that of
// languages. The button group is also a child of the stack but is not matched.
QList<QRadioButton*> LanguageChangeControl::Buttons() const
{
    return m_layoutStack->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

void LanguageChangeControl::LanguageChangeControl_Loaded()
{
    // With nothing stored the code becomes empty, which is the code of the system's entry. It is
    // set before the rebuild, because InitRadioButton picks the checked button by it.
    m_cultureString = LocalCultureSetting().CultureString().value_or(QString());
    InitRadioButton();
}

void LanguageChangeControl::InitRadioButton()
{
    // Deleted at once rather than later, so Buttons() never returns old and new buttons together.
    // The loop runs over a list of its own, which the deletions do not change.
    for (QRadioButton* const old : Buttons())
        delete old;
    // One group across the rebuilds, so the buttons exclude each other.
    auto* group = m_layoutStack->findChild<QButtonGroup*>();
    if (!group)
        group = new QButtonGroup(m_layoutStack);
    for (const auto& [code, name] : languages) {
        auto* const button = new QRadioButton(name, m_layoutStack);
        button->setProperty("Tag", code);
        button->setStyleSheet(TextRadioButtonStyle);
        group->addButton(button);
        m_stack->addWidget(button);
        // Checked before the signal is connected, so building the list does not count as a user's
        // choice.
        if (code == m_cultureString)
            button->setChecked(true);
        connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
            // One tap toggles two buttons, the old one off and the new one on; only the second is
            // a choice.
            if (checked)
                FireAndForget(rbtn_Checked(button));
        });
    }
}

// Moves the check without asking the user again.
void LanguageChangeControl::CheckCode(const QString& code)
{
    for (QRadioButton* const button : Buttons()) {
        if (button->property("Tag").toString() == code) {
            // Only this button is silenced. The exclusive group still unchecks the former one,
            // whose toggled(false) the handler ignores.
            const QSignalBlocker quiet(button);
            button->setChecked(true);
            return;
        }
    }
    // A stored code without a button: none stays checked.
    for (QRadioButton* const button : Buttons()) {
        if (button->isChecked()) {
            const QSignalBlocker quiet(button);
            auto* const group = button->group();
            // An exclusive group refuses to uncheck its checked button, so the rule is lifted for
            // this one step.
            group->setExclusive(false);
            button->setChecked(false);
            group->setExclusive(true);
        }
    }
}

QCoro::Task<void> LanguageChangeControl::rbtn_Checked(QRadioButton* button)
{
    // Read before the first wait and not again: a rebuild during the question would delete the
    // button.
    const QString code = button->property("Tag").toString();
    if (code == m_cultureString)
        co_return;
    const QPointer<LanguageChangeControl> self(this);
    auto asking = ConfirmActionPopup::Show(AppResources::settings_apply_changes(), AppResources::gen_confirm_action(),
                                           AppResources::gen_cancel());
    const bool confirmed = co_await asking;
    if (!self)
        co_return;
    if (!confirmed) {
        // The language in use stays the checked one.
        CheckCode(m_cultureString);
        co_return;
    }
    // From here the new code counts as the one in force: choosing it again asks nothing, and a
    // later refusal returns to it.
    m_cultureString = code;
    // The system's language is kept as the absence of a value, which the Loaded handler turns back
    // into the empty code.
    if (code.isEmpty())
        LocalStorageManager::RemoveValue(LocalCultureSetting::CultureStringKey);
    else
        LocalCultureSetting::SetCultureString(code);
    auto restarting = ConfirmActionPopup::Show(AppResources::settings_restart_quorbel(),
                                               AppResources::gen_ok(), QString());
    // The choice is already stored, so refusing here only leaves it for a later start. No member
    // is used after this wait, so the control may be gone by then.
    if (co_await restarting)
        emit AppModel::CurrentModel().ExitRequested();
}

} // namespace Quorbel
