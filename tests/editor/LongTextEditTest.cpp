/*
 * Checks a text editor that stores a long paragraph as several document blocks of limited length
 * and still gives the text back as if it were whole. Texts built to be awkward at the block limits
 * go in through setText, come back through text() and textBetween(), and the blocks between are
 * examined one by one. A second test deletes across such blocks and undoes it, since the split has
 * to survive the undo history as well.
 */
#include "LongTextEdit.h"

#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace vantor;

namespace {

constexpr qsizetype piece = LongTextEdit::pieceLength;

// Adds whole units until the length is reached, so the result can be longer: "abcdefg" with 10
// asked for gives 14. Lengths count UTF-16 code units, as QString does.
QString repeated(const QString &unit, qsizetype units)
{
    QString out;
    while (out.size() < units)
        out += unit;
    return out;
}

struct PieceCase {
    const char *name;
    QString text;
    // What text() gives back: the text, with each line break a line feed.
    QString expected;
};

std::vector<PieceCase> pieceCases()
{
    // Has no spaces, so there is no good place to break and the length limit alone decides. The
    // extra 17 leave a last piece that is not full.
    const QString word = repeated(QStringLiteral("abcdefg"), 3 * piece + 17);
    const QString words = repeated(QStringLiteral("lorem ipsum "), 3 * piece);
    // Odd offsets put a pair or a letter with its accent across each limit.
    const QString pairs = QStringLiteral("x") + repeated(QStringLiteral("\U0001F600"), 3 * piece);
    const QString accents = QStringLiteral("x") + repeated(QStringLiteral("e\u0301"), 3 * piece);
    // Real line breaks and piece breaks meet here, with an empty line in the middle and a text
    // that ends in a line feed, so losing or adding a break would show.
    const QString lines = QStringLiteral("short\n") + word + QStringLiteral("\n\n") + words + QStringLiteral("\nend\n");
    // In the last case "\r\n" counts as one break, and "\r" and U+2029 become line feeds too.
    // U+2028 and the no-break space stay as they are.
    return {
        {"one huge word", word, word},
        {"a long paragraph of words", words, words},
        {"characters beyond the BMP", pairs, pairs},
        {"letters with combining accents", accents, accents},
        {"long and short lines, empty ones", lines, lines},
        {"other line breaks", QStringLiteral("a\r\nb\rc\u2029d\u2028e\u00a0f"),
         QStringLiteral("a\nb\nc\nd\u2028e\u00a0f")},
    };
}

TEST(LongTextEdit, HoldsLongParagraphsInPiecesAndGivesTheTextBack)
{
    for (const PieceCase &c : pieceCases()) {
        SCOPED_TRACE(c.name);
        LongTextEdit edit;
        edit.setText(c.text);
        EXPECT_EQ(edit.text(), c.expected);
        // characterCount() includes the separator that closes the last block, so one less is the
        // end of the text.
        EXPECT_EQ(edit.textBetween(0, edit.document()->characterCount() - 1), c.expected);
        EXPECT_FALSE(edit.document()->isUndoAvailable());
        int pieces = 0;
        for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            EXPECT_LE(text.size(), piece);
            // Blocks that begin a real paragraph are passed over. For the others there is a block
            // before them, so previous() can be used below.
            if (!LongTextEdit::continuesParagraph(block))
                continue;
            ++pieces;
            ASSERT_FALSE(text.isEmpty());
            EXPECT_FALSE(text.front().isLowSurrogate()) << "a pair stays whole";
            EXPECT_NE(text.front(), QChar(0x0301)) << "a letter keeps its accent";
            EXPECT_FALSE(block.previous().text().back().isHighSurrogate());
            // A piece without a space had no place to break between words and may end anywhere.
            if (block.previous().text().contains(QLatin1Char(' '))) {
                EXPECT_TRUE(block.previous().text().endsWith(QLatin1Char(' '))) << "a piece ends after a space";
            }
        }
        // More than three full lengths need at least four blocks, so at least three of them
        // continue another. Short texts may have none.
        if (c.text.size() > 3 * piece) {
            EXPECT_GE(pieces, 3);
        }
    }
}

TEST(LongTextEdit, UndoingADeletionAcrossPiecesBringsThemBackAsPieces)
{
    const QString word = repeated(QStringLiteral("abcdefg"), 4 * piece);
    LongTextEdit edit;
    edit.setText(word);
    const int blocks = edit.document()->blockCount();
    QTextCursor cursor(edit.document());
    cursor.setPosition(100);
    // Document positions count the two breaks between the pieces, which are no text. Position 2 *
    // piece + 50 is therefore offset 2 * piece + 48 in the word, the number used below for what is
    // left.
    cursor.setPosition(int(2 * piece + 50), QTextCursor::KeepAnchor);
    const QString selected = edit.textBetween(cursor.selectionStart(), cursor.selectionEnd());
    EXPECT_EQ(selected, word.mid(100, 2 * piece + 50 - 100 - 2)) << "two breaks are no characters";
    cursor.removeSelectedText();
    EXPECT_EQ(edit.text(), word.left(100) + word.mid(2 * piece + 48));
    edit.document()->undo();
    EXPECT_EQ(edit.text(), word);
    // The same text could come back in one huge block. The count shows that the piece breaks were
    // restored too.
    EXPECT_EQ(edit.document()->blockCount(), blocks);
    // A second round, because redo and undo must also agree on which breaks belong to the text.
    edit.document()->redo();
    edit.document()->undo();
    EXPECT_EQ(edit.text(), word);
}

} // namespace
