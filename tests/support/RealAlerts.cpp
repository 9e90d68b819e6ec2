/*
 * Takes the place of the current prompter, passing alerts and text questions to real dialogs, and
 * file panels and beeps to the prompter it replaced. During an alert a timer finds the open box,
 * records what it holds and clicks it away, so the question is answered without a user.
 */
#include "RealAlerts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace vantor::test {

// The old prompter is kept by reference, so it must outlive this object, and it is read before
// setCurrent() replaces it.
RealAlerts::RealAlerts() : m_scripted(Prompter::current()) { Prompter::setCurrent(this); }

RealAlerts::~RealAlerts() { Prompter::setCurrent(&m_scripted); }

AlertAnswer RealAlerts::ask(QWidget *parent, const Alert &alert)
{
    resetPeakResident();
    const long before = peakResidentKiB();
    auto *watch = new QTimer;
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, [this, watch, before] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) return;
        // Stopped before the box is painted and clicked, so that one alert leaves one entry in
        // shown.
        watch->stop();
        watch->deleteLater();
        Shown seen;
        seen.text = box->text();
        seen.informativeText = box->informativeText();
        if (auto *details = box->findChild<QTextEdit *>()) seen.detailedText = details->toPlainText();
        seen.allPlain = true;
        for (QLabel *label : box->findChildren<QLabel *>())
            if (!label->text().isEmpty()) seen.allPlain &= label->textFormat() == Qt::PlainText;
        // Painting lays the texts out: this is where rich text would load its images.
        box->grab();
        seen.peakRiseKiB = peakResidentKiB() - before;
        shown.push_back(seen);
        box->defaultButton()->click();
    });
    // The timer has to run before the dialog opens, because the click that answers the box comes
    // from its callback.
    watch->start();
    return m_dialogs.ask(parent, alert);
}

std::optional<QString> RealAlerts::chooseFileToOpen(QWidget *parent, const FileRequest &request)
{
    return m_scripted.chooseFileToOpen(parent, request);
}

std::optional<QString> RealAlerts::chooseFileToSave(QWidget *parent, const FileRequest &request)
{
    return m_scripted.chooseFileToSave(parent, request);
}

std::optional<QString> RealAlerts::askForText(QWidget *parent, const TextRequest &request)
{
    return m_dialogs.askForText(parent, request);
}

void RealAlerts::beep() { m_scripted.beep(); }

} // namespace vantor::test
