#include "LongTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace vantor {

namespace {

// Marks a block that continues the paragraph of the block before it.
constexpr int continuationProperty = QTextFormat::UserProperty + 1;

// The characters QTextCursor::insertText() starts a new block at.
bool breaksLine(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator ||
           c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

// Where a piece of `line` that begins at `start` ends: the whole rest when
// it is short enough, else after the last space of the piece's second half,
// else at the last boundary between two characters (a letter and its
// accents stay together) before pieceLength.
qsizetype pieceEnd(QStringView line, qsizetype start)
{
    const qsizetype limit = start + LongTextEdit::pieceLength;
    if (limit >= line.size())
        return line.size();
    for (qsizetype i = limit; i > start + LongTextEdit::pieceLength / 2; --i)
        if (line[i - 1].isSpace())
            return i;
    // Grapheme boundaries depend only on the characters close by.
    constexpr qsizetype context = 32;
    const qsizetype windowStart = std::max(start, limit - context);
    const QStringView window = line.mid(windowStart, std::min(line.size(), limit + context) - windowStart);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, window);
    graphemes.setPosition(limit - windowStart);
    if (!graphemes.isAtBoundary())
        graphemes.toPreviousBoundary();
    if (graphemes.position() > 0)
        return windowStart + graphemes.position();
    // One cluster longer than the window: split it, but not a surrogate pair.
    return line[limit - 1].isHighSurrogate() ? limit - 1 : limit;
}

QTextBlockFormat withContinuation(QTextBlockFormat format, bool continues)
{
    if (continues)
        format.setProperty(continuationProperty, true);
    else
        format.clearProperty(continuationProperty);
    return format;
}

} // namespace

LongTextEdit::LongTextEdit(QWidget *parent) : QPlainTextEdit(parent) {}

bool LongTextEdit::continuesParagraph(const QTextBlock &block)
{
    return block.isValid() && block.blockFormat().boolProperty(continuationProperty);
}

void LongTextEdit::setText(const QString &text)
{
    QTextDocument *document = this->document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    {
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        cursor.setBlockFormat(withContinuation(cursor.blockFormat(), false));
        insertPieces(cursor, text);
        cursor.endEditBlock();
    }
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
    QTextCursor start(document);
    setTextCursor(start);
}

void LongTextEdit::insertPieces(QTextCursor &cursor, QStringView text) const
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const QTextBlockFormat paragraph = withContinuation(cursor.blockFormat(), false);
    const QTextBlockFormat continuation = withContinuation(paragraph, true);
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < text.size() && !breaksLine(text[lineEnd]))
            ++lineEnd;
        const QStringView line = text.mid(lineStart, lineEnd - lineStart);
        for (qsizetype start = 0; start < line.size();) {
            const qsizetype end = pieceEnd(line, start);
            if (start > 0)
                cursor.insertBlock(continuation);
            cursor.insertText(line.mid(start, end - start).toString());
            start = end;
        }
        if (lineEnd == text.size())
            break;
        // A carriage return and line feed are one break, as Qt reads them.
        if (text[lineEnd] == QLatin1Char('\r') && lineEnd + 1 < text.size() && text[lineEnd + 1] == QLatin1Char('\n'))
            ++lineEnd;
        cursor.insertBlock(paragraph);
        lineStart = lineEnd + 1;
    }
    cursor.endEditBlock();
}

QString LongTextEdit::text() const
{
    return textBetween(0, document()->characterCount() - 1);
}

QString LongTextEdit::textBetween(int from, int to) const
{
    if (from > to)
        std::swap(from, to);
    QString out;
    out.reserve(to - from);
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int start = std::max(from, block.position());
        if (start > from && !continuesParagraph(block))
            out += QLatin1Char('\n');
        const int end = std::min(to, block.position() + block.length() - 1);
        if (end > start)
            out += QStringView(block.text()).mid(start - block.position(), end - start);
    }
    return out;
}

void LongTextEdit::keyPressEvent(QKeyEvent *event)
{
    QTextCursor cursor = textCursor();
    if (!isReadOnly() && event->matches(QKeySequence::InsertParagraphSeparator)) {
        // Qt's own would give the new block the format of this one, and so
        // make a typed line break into a break between pieces.
        cursor.insertBlock(withContinuation(cursor.blockFormat(), false));
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    // Backspace, Delete and the arrows step over a break between two pieces,
    // which is no character of the text, onto the character beyond it.
    const QTextBlock block = cursor.block();
    const bool betweenPieces = cursor.atBlockStart() && continuesParagraph(block) && block.length() > 1 &&
                               block.previous().length() > 1;
    const QTextBlock next = block.next();
    const bool beforePieces =
        cursor.atBlockEnd() && continuesParagraph(next) && block.length() > 1 && next.length() > 1;
    const auto step = [&](QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode) {
        cursor.movePosition(operation, mode);
        setTextCursor(cursor);
    };
    const bool editable = !isReadOnly() && !cursor.hasSelection();
    if (betweenPieces) {
        if (editable && event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
            step(QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor);
        else if (event->matches(QKeySequence::MoveToPreviousChar) && !cursor.hasSelection())
            step(QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor);
        else if (event->matches(QKeySequence::SelectPreviousChar))
            step(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    } else if (beforePieces) {
        if (editable && event->matches(QKeySequence::Delete))
            step(QTextCursor::NextCharacter, QTextCursor::MoveAnchor);
        else if (event->matches(QKeySequence::MoveToNextChar) && !cursor.hasSelection())
            step(QTextCursor::NextCharacter, QTextCursor::MoveAnchor);
        else if (event->matches(QKeySequence::SelectNextChar))
            step(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    QPlainTextEdit::keyPressEvent(event);
}

QMimeData *LongTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(textBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

bool LongTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void LongTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !canInsertFromMimeData(source))
        return;
    QTextCursor cursor = textCursor();
    insertPieces(cursor, source->text());
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace vantor
