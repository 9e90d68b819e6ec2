#include "DialogPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace vantor {

namespace {

QMessageBox::Icon iconFor(Alert::Style style)
{
    switch (style) {
    case Alert::Style::Informational:
        return QMessageBox::Information;
    case Alert::Style::Warning:
        return QMessageBox::Warning;
    case Alert::Style::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::Warning;
}

// Qt's own panel has room for a line above its folder view; a panel of the
// desktop's shows only its title.
void showMessage(QFileDialog &dialog, const QString &message)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (message.isEmpty() || !grid)
        return;
    auto *label = new QLabel(message, &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("panelMessage"));
    // Row 0 holds the folder controls; the message goes above them.
    QList<std::tuple<QLayoutItem *, int, int, int, int>> items;
    while (grid->count() > 0) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(0, &row, &column, &rowSpan, &columnSpan);
        items.append({grid->takeAt(0), row, column, rowSpan, columnSpan});
    }
    grid->addWidget(label, 0, 0, 1, -1);
    for (const auto &[item, row, column, rowSpan, columnSpan] : items)
        grid->addItem(item, row + 1, column, rowSpan, columnSpan);
}

std::optional<QString> chosenPath(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

AlertAnswer DialogPrompter::ask(QWidget *parent, const Alert &alert)
{
    QMessageBox box(parent);
    box.setIcon(iconFor(alert.style));
    // Alerts name files, apps and what servers answered: every text is plain
    // (the detailed text always is).
    box.setTextFormat(Qt::PlainText);
    box.setText(alert.text);
    box.setInformativeText(alert.informativeText);
    if (auto *informative = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    if (!alert.detailedText.isEmpty())
        box.setDetailedText(alert.detailedText);
    if (alert.windowModal && parent)
        box.setWindowModality(Qt::WindowModal);

    const QStringList titles = alert.buttons.isEmpty() ? QStringList{QApplication::translate("vantor::DialogPrompter", "OK")}
                                                       : alert.buttons;
    std::vector<QPushButton *> buttons;
    for (int i = 0; i < titles.size(); ++i) {
        // Roles only order the buttons; the answer is the index.
        const auto role = i == 0 ? QMessageBox::AcceptRole
                                 : (i == titles.size() - 1 && titles.size() > 2 ? QMessageBox::RejectRole
                                                                                : QMessageBox::DestructiveRole);
        // "&" would mark a mnemonic; the titles are shown as they stand.
        QString title = titles[i];
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        buttons.push_back(box.addButton(title, titles.size() == 1 ? QMessageBox::AcceptRole : role));
    }
    box.setDefaultButton(buttons.front());
    if (titles.size() > 1) {
        const bool chosen = alert.escapeButton >= 0 && alert.escapeButton < titles.size();
        box.setEscapeButton(chosen ? buttons[size_t(alert.escapeButton)] : buttons.back());
    }

    QCheckBox *suppression = nullptr;
    if (!alert.suppressionText.isEmpty()) {
        suppression = new QCheckBox(alert.suppressionText, &box);
        box.setCheckBox(suppression);
    }
    if (alert.accessory) {
        // QMessageBox keeps its texts in a grid; the accessory goes under
        // them, above the buttons, which move down a row.
        if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
            auto *buttonBox = box.findChild<QDialogButtonBox *>();
            const int at = buttonBox ? grid->indexOf(buttonBox) : -1;
            int row = grid->rowCount(), column = 0, rowSpan = 1, columnSpan = 1;
            if (at >= 0) {
                grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
                grid->removeWidget(buttonBox);
                grid->addWidget(buttonBox, row + 1, column, rowSpan, columnSpan);
            }
            grid->addWidget(alert.accessory, row, 1, 1, grid->columnCount() - 1);
        }
        // Typing goes into the accessory's first field once the box is up.
        for (QWidget *child : alert.accessory->findChildren<QWidget *>()) {
            if (child->focusPolicy() & Qt::TabFocus) {
                QTimer::singleShot(0, child, [child] { child->setFocus(Qt::OtherFocusReason); });
                break;
            }
        }
    }

    box.exec();
    AlertAnswer answer;
    answer.button = -1;
    for (int i = 0; i < int(buttons.size()); ++i) {
        if (box.clickedButton() == buttons[i])
            answer.button = i;
    }
    answer.suppressed = suppression && suppression->isChecked();
    if (alert.accessory) {
        // Hand the accessory back to the caller instead of deleting it with the box.
        alert.accessory->setParent(nullptr);
    }
    return answer;
}

std::optional<QString> DialogPrompter::chooseFileToOpen(QWidget *parent, const FileRequest &request)
{
    QFileDialog dialog(parent, request.title, request.directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!request.nameFilter.isEmpty())
        dialog.setNameFilter(request.nameFilter);
    showMessage(dialog, request.message);
    return chosenPath(dialog);
}

std::optional<QString> DialogPrompter::chooseFileToSave(QWidget *parent, const FileRequest &request)
{
    QFileDialog dialog(parent, request.title, request.directory);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.nameFilter.isEmpty())
        dialog.setNameFilter(request.nameFilter);
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    showMessage(dialog, request.message);
    return chosenPath(dialog);
}

std::optional<QString> DialogPrompter::askForText(QWidget *parent, const TextRequest &request)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(request.title);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(request.label);
    dialog.setTextValue(request.text);
    if (!request.acceptText.isEmpty())
        dialog.setOkButtonText(request.acceptText);
    // The dialog's label is its field's buddy; the field also carries the
    // label's words for assistive tools.
    if (auto *field = dialog.findChild<QLineEdit *>()) {
        field->setPlaceholderText(request.placeholder);
        QString name = QString(request.label).remove(QLatin1Char('&')).trimmed();
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        field->setAccessibleName(name);
    }
    if (auto *label = dialog.findChild<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    // Room for a whole address.
    dialog.resize(std::max(dialog.sizeHint().width(), 520), dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void DialogPrompter::beep()
{
    QApplication::beep();
}

} // namespace vantor
