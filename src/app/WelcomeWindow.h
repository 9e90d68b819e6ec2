#pragma once

#include <QList>
#include <QMainWindow>
#include <QUrl>

class QLabel;
class QListView;
class QStandardItemModel;

namespace vantor {

class PillButton;

// The start window: the application's icon, name and version with the two
// ways to begin, and the recently used sources. It only reports the user's
// choice through its signals.
class WelcomeWindow : public QMainWindow {
    Q_OBJECT

public:
    WelcomeWindow();

    // Reads the recent list afresh, then shows the window in front.
    void showWindow();

    const QList<QUrl> &recents() const { return m_recents; }
    QListView *recentList() const { return m_recentList; }
    QLabel *emptyLabel() const { return m_emptyLabel; }
    PillButton *createButton() const { return m_createButton; }
    PillButton *openButton() const { return m_openButton; }
    QLabel *versionLabel() const { return m_versionLabel; }

    // "Version " and the application's version, or "1.0" without one.
    static QString versionText();

signals:
    void createNewRequested();
    void openExistingRequested();
    void openRecentRequested(const QUrl &url);
    // The user closed the window; a document window opening only hides it.
    void closedByUser();

public slots:
    void createNew();
    void openExisting();
    void openRecent(const QModelIndex &index);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void stylePanel();

    QWidget *m_recentPanel = nullptr;
    QList<QUrl> m_recents;
    QStandardItemModel *m_model;
    QListView *m_recentList;
    QLabel *m_emptyLabel;
    QLabel *m_versionLabel;
    PillButton *m_createButton;
    PillButton *m_openButton;
};

} // namespace vantor
