#include "JsonPreview.h"

#include "DocumentActions.h"

#include "LargeTextView.h"
#include "SourceStore.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

// The view reads the document's kept text where it lies, so that neither
// opening nor an edit copies or indexes the whole text again.
class JsonPreview::DocumentLines final : public LargeTextView::Lines {
public:
    explicit DocumentLines(const DocumentText &text) : m_text(text) {}
    size_t count() const override { return m_text.lineCount(); }
    std::string_view line(size_t index) const override { return m_text.line(index); }
    size_t longest() const override { return m_text.maxLineLength(); }
    std::string text() const override { return m_text.text(); }

private:
    const DocumentText &m_text;
};

JsonPreview::JsonPreview(SourceStore &store, QWidget *parent)
    : QWidget(parent), m_store(store), m_text(store), m_lines(std::make_unique<DocumentLines>(m_text)),
      m_textView(new LargeTextView(this)), m_headerLabel(new QLabel(this)),
      m_copyAction(DocumentActions::make(DocumentCommand::CopyJson, this)), m_copyButton(new QToolButton(this))
{
    QFont headerFont = m_headerLabel->font();
    headerFont.setPointSizeF(11);
    headerFont.setWeight(QFont::DemiBold);
    m_headerLabel->setFont(headerFont);
    m_headerLabel->setForegroundRole(QPalette::PlaceholderText);

    m_copyButton->setDefaultAction(m_copyAction);
    m_copyButton->setAutoRaise(true);
    m_copyButton->setFocusPolicy(Qt::NoFocus);
    m_copyButton->setAccessibleName(m_copyAction->iconText());
    QFont buttonFont = m_copyButton->font();
    buttonFont.setPointSizeF(11);
    m_copyButton->setFont(buttonFont);
    connect(m_copyAction, &QAction::triggered, this, &JsonPreview::copyJson);

    m_textView->setAccessibleName(tr("JSON preview"));
    m_textView->setLines(m_lines.get());

    auto *header = new QHBoxLayout;
    header->setContentsMargins(10, 6, 10, 6);
    header->addWidget(m_headerLabel);
    header->addStretch(1);
    header->addWidget(m_copyButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(m_textView, 1);

    // The kept text follows the source and its type, and is current when it
    // says it changed.
    connect(&m_text, &DocumentText::textChanged, this, &JsonPreview::showChange);
    refresh();
}

void JsonPreview::refresh()
{
    showHeader();
    m_textView->linesChanged();
}

void JsonPreview::showHeader()
{
    m_headerLabel->setText(tr("source.json · %1 mode").arg(QString::fromStdString(title(m_store.mode()))));
}

void JsonPreview::showChange()
{
    showHeader();
    // The view paints again only the lines on screen that the edit changed.
    const DocumentText::LineChange &change = m_text.lastChange();
    m_textView->linesChanged(change.first, change.removed, change.added);
}

JsonPreview::~JsonPreview()
{
    // The view is deleted after these members; it must not read them then.
    m_textView->setLines(nullptr);
}

void JsonPreview::copyJson()
{
    emit aboutToReadDocument();
    const std::string text = m_store.jsonText();
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

} // namespace vantor
