#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTextDocument>
#include <QWidget>

#include <functional>
#include <memory>

namespace Quorbel {

class Photo;
class SimpleUser;

// A community text (caption, title, repost line) in one block of text whose
// hashtags, mentions and web links can be tapped. The text comes from other
// users, so it is built as plain runs and links and every run is escaped on
// the way into the layout: markup in a caption shows as the characters it is.
class RichText : public QWidget {
    Q_OBJECT

public:
    // One piece of the built text.
    struct Inline {
        enum class Kind { Run, Link, LineBreak };
        Kind kind = Kind::Run;
        QString text;
        bool operator==(const Inline&) const = default;
    };

    // The user-name rule for the part after "@".
    static inline const QString Pattern = QStringLiteral("^[A-Za-z0-9_-]+$");
    static inline const QColor DefaultForeground = QColor(77, 77, 79);

    // Opens the details of a photo, on its repost tab; set by the photo
    // browser. Without it such taps do nothing.
    using PhotoDetailsOpener = std::function<void(const std::shared_ptr<Photo>&)>;
    static void SetPhotoDetailsOpener(PhotoDetailsOpener opener);

    explicit RichText(QWidget* parent = nullptr);

    bool LightTheme() const { return m_lightTheme; }
    // Only text built afterwards takes the new brush.
    void set_LightTheme(bool value);
    bool IsForReposters() const { return m_isForReposters; }
    void set_IsForReposters(bool value) { m_isForReposters = value; }
    const QString& Text() const { return m_text; }
    void set_Text(const QString& value);
    const QList<std::shared_ptr<SimpleUser>>& Reposters() const { return m_reposters; }
    void set_Reposters(QList<std::shared_ptr<SimpleUser>> value);
    int MaxLineCount() const { return m_maxLineCount; }
    // 0 or less leaves the current limit as it is.
    void set_MaxLineCount(int value);

    // The photo the text belongs to; taps on other links open it.
    std::shared_ptr<Photo> Tag;

    const QList<Inline>& Inlines() const { return m_inlines; }
    QColor Foreground() const { return m_foreground; }
    // The brush of the whole text, for a text laid on a fill of its own (a
    // tag's colours); the text is built again in it.
    void set_Foreground(const QColor& value);
    // Where the lines lie across the control; leading by default.
    void set_Alignment(Qt::Alignment value);
    // The laid-out text as shown (after the line limit).
    const QTextDocument& Document() const;
    // The number of lines the text takes at the control's width.
    int LineCount() const;

    // What a tap on a link of this text does.
    void Link_ClickHastag(const QString& linkText);
    // The link under a point of the control (laid out at its width), or
    // nothing. Lets a list that draws the text itself tell taps apart.
    QString LinkAt(const QPoint& position) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void InitiliseTextInlines();
    void ConstructRepostersInfo();
    void AddWord(const QString& word);
    void AddLinePieces(const QString& word);
    void AddLinkOrRun(const QString& word);
    void Add(const QString& text) { m_inlines.append({Inline::Kind::Run, text}); }
    void AddInline(const QString& text) { m_inlines.append({Inline::Kind::Link, text}); }
    void Rebuild();
    void Fill(QTextDocument& document) const;
    void LayOut(int width) const;

    bool m_lightTheme = false;
    bool m_isForReposters = false;
    QString m_text;
    QList<std::shared_ptr<SimpleUser>> m_reposters;
    int m_maxLineCount = 0;
    QColor m_foreground = DefaultForeground;
    QList<Inline> m_inlines;
    // The brush the shown inlines were built with.
    QColor m_builtForeground = DefaultForeground;
    mutable QTextDocument m_document;
    mutable int m_laidOutWidth = -1;
};

} // namespace Quorbel
