#include "controls/text/RichText.h"
#include "texts/TextDirection.h"

#include "api/functions/RepostTexts.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/users/SimpleUser.h"
#include "controls/links/IActionLinkRouter.h"
#include "controls/web/WebViewControl.h"
#include "shell/popups/PopupFrame.h"

#include <QAbstractTextDocumentLayout>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QUrl>

#include <stdexcept>

Q_LOGGING_CATEGORY(QuorbelRichText, "quorbel.richtext")

namespace Quorbel {

namespace {

RichText::PhotoDetailsOpener& DetailsOpener()
{
    static RichText::PhotoDetailsOpener opener;
    return opener;
}

const QRegularExpression& UserName()
{
    static const QRegularExpression pattern(RichText::Pattern);
    return pattern;
}

const QString Ellipsis = QStringLiteral("\u2026");

// Opens a page of the community part in a new popup frame; a page type the
// program does not have yet leaves no empty popup behind.
void OpenInPopup(const QString& pageType, const QVariantMap& parameters)
{
    PopupFrame* const frame = PopupFrame::CreatePopFrame();
    try {
        frame->Navigate(pageType, parameters);
    } catch (const std::invalid_argument& error) {
        qCWarning(QuorbelRichText) << "cannot open" << pageType << ":" << error.what();
        frame->Close();
    }
}

} // namespace

void RichText::SetPhotoDetailsOpener(PhotoDetailsOpener opener)
{
    DetailsOpener() = std::move(opener);
}

RichText::RichText(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("txt"));
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_document.setDocumentMargin(0);
    m_document.setUndoRedoEnabled(false);
}

void RichText::set_LightTheme(bool value)
{
    m_lightTheme = value;
    // Once white, the brush stays white for this control.
    if (m_lightTheme)
        m_foreground = Qt::white;
}

void RichText::set_Foreground(const QColor& value)
{
    m_foreground = value;
    Rebuild();
}

void RichText::set_Alignment(Qt::Alignment value)
{
    QTextOption option = m_document.defaultTextOption();
    option.setAlignment(value);
    m_document.setDefaultTextOption(option);
    Rebuild();
}

void RichText::set_Text(const QString& value)
{
    // A user's direction controls would reorder the words after them.
    m_text = TextDirection::WithoutControls(value);
    // A screen reader reads the text as it shows; the links are drawn, not objects of their own.
    setAccessibleName(m_text);
    InitiliseTextInlines();
}

void RichText::set_Reposters(QList<std::shared_ptr<SimpleUser>> value)
{
    m_reposters = std::move(value);
    if (m_isForReposters)
        ConstructRepostersInfo();
}

void RichText::set_MaxLineCount(int value)
{
    if (value <= 0)
        return;
    m_maxLineCount = value;
    Rebuild();
}

void RichText::InitiliseTextInlines()
{
    m_inlines.clear();
    if (!m_text.isEmpty()) {
        for (const QString& word : m_text.split(QLatin1Char(' ')))
            AddWord(word);
    }
    Rebuild();
}

void RichText::AddWord(const QString& word)
{
    if (word.contains(QLatin1Char('\n'))) {
        AddLinePieces(word);
        return;
    }
    if (word == QLatin1String("@")) {
        Add(QStringLiteral("@ "));
        return;
    }
    AddLinkOrRun(word);
}

void RichText::AddLinePieces(const QString& word)
{
    // "\r\n" and "\n" both end a line; empty pieces add nothing, so several
    // breaks in a row show as one.
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    bool first = true;
    for (const QString& piece : word.split(lineEnd)) {
        if (!first && !piece.isEmpty())
            m_inlines.append({Inline::Kind::LineBreak, {}});
        first = false;
        if (piece.isEmpty())
            continue;
        // A lone "@" shows as in a word of its own rather than vanishing.
        AddWord(piece);
    }
}

void RichText::AddLinkOrRun(const QString& word)
{
    const QString space = QStringLiteral(" ");
    if (word.startsWith(QLatin1Char('@'))) {
        const QString name = word.mid(1);
        if (UserName().match(name).hasMatch()) {
            AddInline(word + space);
            return;
        }
        int end = 1;
        while (end < word.size() && UserName().match(word.at(end)).hasMatch())
            ++end;
        AddInline(word.left(end));
        Add(word.mid(end) + space);
        return;
    }
    if (word.startsWith(QLatin1Char('#')) || word.startsWith(QLatin1String("http://"))
        || word.startsWith(QLatin1String("https://"))) {
        AddInline(word + space);
        return;
    }
    Add(word + space);
}

void RichText::ConstructRepostersInfo()
{
    if (m_reposters.isEmpty())
        return;
    m_inlines.clear();
    Add(RepostTexts::RepostedBy());
    const auto name = [this](int i) { return m_reposters.at(i) ? m_reposters.at(i)->username() : QString(); };
    AddInline(QLatin1Char('@') + name(0));
    for (int i = 1; i < 3 && i < m_reposters.size(); ++i)
        AddInline(QStringLiteral(", @") + name(i));
    if (m_reposters.size() > 3) {
        const qsizetype others = m_reposters.size() - 3;
        Add(RepostTexts::And());
        AddInline(RepostTexts::Others(others));
    }
    Rebuild();
}

void RichText::Rebuild()
{
    m_builtForeground = m_foreground;
    m_laidOutWidth = -1;
    updateGeometry();
    update();
}

void RichText::Fill(QTextDocument& document) const
{
    document.clear();
    QTextCharFormat run;
    run.setForeground(m_builtForeground);
    QTextCharFormat link = run;
    link.setFontWeight(QFont::Bold);
    link.setAnchor(true);
    // The text goes in as characters, never as markup: captions come from
    // other users, and "<img …>" in one must show as it was typed.
    QTextCursor cursor(&document);
    // One edit block lays the document out once, not after every piece.
    cursor.beginEditBlock();
    for (int i = 0; i < m_inlines.size(); ++i) {
        const Inline& piece = m_inlines.at(i);
        switch (piece.kind) {
        case Inline::Kind::Run:
            cursor.insertText(piece.text, run);
            break;
        case Inline::Kind::Link:
            // The address is the inline's index: the caption's own text never
            // becomes an address.
            link.setAnchorHref(QString::number(i));
            cursor.insertText(piece.text, link);
            break;
        case Inline::Kind::LineBreak:
            cursor.insertText(QString(QChar::LineSeparator), run);
            break;
        }
    }
    cursor.endEditBlock();
}

namespace {

int CountLines(const QTextDocument& document)
{
    // Reading the size finishes the document's lazy layout.
    document.size();
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += block.layout() ? block.layout()->lineCount() : 0;
    return lines;
}

// The document position at the end of the line with the given index.
int EndOfLine(const QTextDocument& document, int lineIndex)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (lineIndex < layout->lineCount()) {
            const QTextLine line = layout->lineAt(lineIndex);
            return block.position() + line.textStart() + line.textLength();
        }
        lineIndex -= layout->lineCount();
    }
    return document.characterCount() - 1;
}

} // namespace

void RichText::LayOut(int width) const
{
    if (width == m_laidOutWidth)
        return;
    m_laidOutWidth = width;
    m_document.setDefaultFont(font());
    Fill(m_document);
    m_document.setTextWidth(width);
    if (CountLines(m_document) <= m_maxLineCount || m_maxLineCount <= 0)
        return;
    // Cut after the last line that fits, then give back characters until the
    // ellipsis fits on that line too.
    QTextCursor cursor(&m_document);
    int end = EndOfLine(m_document, m_maxLineCount - 1);
    cursor.setPosition(end);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.insertText(Ellipsis);
    while (CountLines(m_document) > m_maxLineCount && end > 0) {
        cursor.setPosition(end);
        cursor.deletePreviousChar();
        --end;
    }
}

const QTextDocument& RichText::Document() const
{
    LayOut(width());
    return m_document;
}

int RichText::LineCount() const
{
    LayOut(width());
    return CountLines(m_document);
}

QSize RichText::sizeHint() const
{
    const int width = 300;
    return {width, heightForWidth(width)};
}

QSize RichText::minimumSizeHint() const
{
    return {0, heightForWidth(width() > 0 ? width() : 300)};
}

int RichText::heightForWidth(int width) const
{
    LayOut(width);
    return qCeil(m_document.size().height());
}

void RichText::paintEvent(QPaintEvent*)
{
    LayOut(width());
    QPainter painter(this);
    m_document.drawContents(&painter, rect());
}

void RichText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut(width());
}

QString RichText::LinkAt(const QPoint& position) const
{
    LayOut(width());
    bool ok = false;
    const int index = m_document.documentLayout()->anchorAt(position).toInt(&ok);
    if (!ok || index < 0 || index >= m_inlines.size() || m_inlines.at(index).kind != Inline::Kind::Link)
        return {};
    return m_inlines.at(index).text;
}

void RichText::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(LinkAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(event);
}

void RichText::mouseReleaseEvent(QMouseEvent* event)
{
    const QString link = event->button() == Qt::LeftButton ? LinkAt(event->position().toPoint()) : QString();
    if (link.isEmpty()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    Link_ClickHastag(link);
}

void RichText::Link_ClickHastag(const QString& linkText)
{
    const QString text = linkText.trimmed();
    if (text.startsWith(QLatin1Char('@'))) {
        OpenInPopup(QStringLiteral("ProfilePageNew"),
                    {{QStringLiteral("Username"), text.mid(1)}, {QStringLiteral("WithEmtyState"), true}});
    } else if (text.startsWith(QLatin1Char('#'))) {
        auto item = std::make_shared<ExploreDataItem>();
        item->title = text.mid(1);
        item->set_LastUpdateTime(QDateTime::currentDateTime());
        OpenInPopup(QStringLiteral("HashtagPage"),
                    {{QStringLiteral("CurrentItem"), ExploreItemPipe::Put(std::move(item))}});
    } else if (text.startsWith(QLatin1String("http"))) {
        // Only a well-formed http or https address goes to the browser; a
        // caption cannot make the launcher open a file or another scheme.
        if (!WebViewControl::IsAllowedAddress(QUrl(text, QUrl::StrictMode))) {
            qCWarning(QuorbelRichText) << "not opening a link that is no web address:" << text;
            return;
        }
        if (IActionLinkRouter* const router = IActionLinkRouter::Current())
            router->Navigate(window(), text, {}, nullptr);
    } else if (Tag && DetailsOpener()) {
        DetailsOpener()(Tag);
    }
}

} // namespace Quorbel
