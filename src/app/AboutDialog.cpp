/*
 * Builds a small modal-style box whose text is plain except for the credits label, the one place
 * where rich text and an outward link are allowed. The constructor lays out the labels and passes
 * its constants through creditsHtml, which escapes them and decides whether a link is added at
 * all.
 */
#include "AboutDialog.h"

#include "WelcomeWindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace vantor {

namespace {

// What the About box says besides the name and version.
constexpr const char *aboutCreditsText = "An editor for marketplace source files.";
constexpr const char *aboutLinkText = "vantor.example.org";
constexpr const char *aboutLinkTarget = "https://vantor.example.org/";

} // namespace

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent), m_credits(new QLabel(this))
{
    setWindowTitle(tr("About Vantor"));
    auto *icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    auto *name = new QLabel(tr("Vantor"), this);
    QFont nameFont = name->font();
    nameFont.setPointSizeF(15);
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    auto *version = new QLabel(WelcomeWindow::versionText(), this);
    // Plain text keeps Qt from guessing: a name or version containing markup characters is shown
    // literally.
    for (QLabel *label : {name, version})
        label->setTextFormat(Qt::PlainText);
    m_credits->setText(
        creditsHtml(tr(aboutCreditsText), tr(aboutLinkText), QString::fromLatin1(aboutLinkTarget)));
    m_credits->setTextFormat(Qt::RichText);
    m_credits->setOpenExternalLinks(true);
    m_credits->setAlignment(Qt::AlignCenter);
    QFont creditsFont = m_credits->font();
    creditsFont.setPointSizeF(11);
    m_credits->setFont(creditsFont);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 16);
    for (QLabel *label : {icon, name, version})
        layout->addWidget(label, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(m_credits);
    layout->addWidget(buttons);
}

QString AboutDialog::creditsHtml(const QString &credits, const QString &linkText, const QString &linkTarget)
{
    QString html = credits.toHtmlEscaped();
    // Strict parsing rejects a malformed address instead of repairing it. A target with another
    // scheme or no host, such as "mailto:someone", leaves just the escaped credits line.
    const QUrl url(linkTarget, QUrl::StrictMode);
    const bool webAddress = url.isValid() && !url.host().isEmpty()
                            && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    // The two-argument arg() fills both places in one pass, so an encoded "%20" in the address is
    // not taken for a placeholder.
    if (webAddress)
        html += QStringLiteral("<br><a href=\"%1\">%2</a>")
                    .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), linkText.toHtmlEscaped());
    return html;
}

} // namespace vantor
