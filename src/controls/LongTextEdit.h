#pragma once

#include <QPlainTextEdit>

namespace vantor {

// A plain text editor that stays quick with paragraphs of any length, even
// one word of millions of letters. Qt lays out and re-lays out a paragraph
// as a whole, at a cost that grows faster than its length; so a paragraph
// longer than pieceLength is held as several blocks of at most that length,
// each continuing the one before without a line break. The breaks between
// them exist only here: text() joins the pieces, copying and dragging give
// the text without them, a typed or pasted line break is a real one, and
// Backspace, Delete and the arrow keys step over them as over nothing.
// A piece ends after a space where it can, so it shows as a line wrapped a
// little early, and otherwise between two characters.
class LongTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    // The longest block made from one paragraph, in UTF-16 units.
    static constexpr qsizetype pieceLength = 4096;

    explicit LongTextEdit(QWidget *parent = nullptr);

    // Replaces the text, forgetting undo, as setPlainText() does. Line feeds,
    // carriage returns and paragraph separators break lines.
    void setText(const QString &text);
    // The text with a line feed between paragraphs; other characters (line
    // and no-break separators among them) as they stand.
    QString text() const;
    // The text between two cursor positions, as text() would give it.
    QString textBetween(int from, int to) const;
    // Whether a block continues the paragraph of the block before it.
    static bool continuesParagraph(const QTextBlock &block);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Inserts at the cursor (replacing its selection), in pieces.
    void insertPieces(QTextCursor &cursor, QStringView text) const;
};

} // namespace vantor
