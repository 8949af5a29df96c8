#pragma once

#include <QWidget>

namespace Quorbel::Editor::Collage {

// An invisible element a popup view puts in its content: while any is shown,
// StaticValues says a popup view is open.
class PopupViewNormalizer : public QWidget {
    Q_OBJECT

public:
    explicit PopupViewNormalizer(QWidget* parent = nullptr);
    ~PopupViewNormalizer() override;

    // How many are shown now.
    static unsigned Count() { return s_count; }
    static void SetCount(unsigned value);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PopupViewNormalizer_Loaded();
    void PopupViewNormalizer_Unloaded();

    bool m_loaded = false;
    static inline unsigned s_count = 0;
};

} // namespace Quorbel::Editor::Collage
