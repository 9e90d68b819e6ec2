/*
 * Shows a running download as a label, a progress bar and a cancel button in one row; byte counts
 * come in through setProgress, and a click on the button goes out as cancelRequested, with nothing
 * stopped or hidden here.
 */
#include "DownloadBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

namespace vantor {

DownloadBar::DownloadBar(const QString &name, QWidget *parent)
    : QWidget(parent), m_label(new QLabel(this)), m_progress(new QProgressBar(this)),
      m_cancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("downloadBar"));
    // Without this, Qt guesses the format and could render a name containing tags as rich text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(tr("Downloading “%1”…").arg(name));
    m_progress->setAccessibleName(tr("Download progress"));
    m_progress->setMinimumWidth(200);
    m_progress->setRange(0, 0); // moving until a size is known
    m_progress->setTextVisible(true);
    m_cancel->setAccessibleName(tr("Cancel Download"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &DownloadBar::cancelRequested);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 2);
    row->addWidget(m_label);
    row->addWidget(m_progress, 1);
    row->addWidget(m_cancel);
}

void DownloadBar::setProgress(qint64 received, qint64 expected)
{
    // Catches zero as well as -1, so the division below has a positive divisor.
    if (expected <= 0) {
        m_progress->setRange(0, 0);
        return;
    }
    // Per mille: the bar's values are ints, a source's size need not be.
    constexpr int steps = 1000;
    m_progress->setRange(0, steps);
    // Multiplies first because integer division would drop the fraction: 1,500,000 of 6,000,000
    // bytes gives 250. If more arrives than expected, the bar stays at 1000 while the text shows
    // the real count.
    m_progress->setValue(int(std::min(received, expected) * steps / expected));
    const QLocale locale;
    m_progress->setFormat(tr("%1 of %2").arg(locale.formattedDataSize(received), locale.formattedDataSize(expected)));
}

} // namespace vantor
