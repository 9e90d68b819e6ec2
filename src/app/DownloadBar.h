#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vantor {

// What a window shows while a source downloads: what is downloading, how
// far it has come (a moving bar while the size is unknown) and "Cancel".
class DownloadBar : public QWidget {
    Q_OBJECT

public:
    // `name` is shown as plain text.
    explicit DownloadBar(const QString &name, QWidget *parent = nullptr);

    // `expected` is -1 while the size is unknown.
    void setProgress(qint64 received, qint64 expected);

    QLabel *label() const { return m_label; }
    QProgressBar *progressBar() const { return m_progress; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void cancelRequested();

private:
    QLabel *m_label;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
};

} // namespace vantor
