#include "WelcomeWindow.h"

#include "PillButton.h"
#include "PlainText.h"
#include "RecentFileDelegate.h"
#include "RecentSources.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QShortcut>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace vantor {

namespace {

// One provider for the rows: it keeps the icons it has looked up.
QFileIconProvider &fileIcons()
{
    static QFileIconProvider icons;
    return icons;
}

} // namespace

WelcomeWindow::WelcomeWindow()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_model(new QStandardItemModel(this))
{
    // A file's icon comes from the desktop's icon theme, slow to look up the
    // first time: with recent files to show, that is done first, while the
    // font configuration is still being read (see setUpApplication), instead
    // of after the text below has waited for it.
    if (const QList<QUrl> recents = RecentSources::list(); !recents.isEmpty())
        fileIcons().icon(QFileInfo(recents.front().toLocalFile()));
    setWindowTitle(tr("Welcome to Vantor"));
    auto *content = new QWidget(this);
    content->setAutoFillBackground(true);
    content->setBackgroundRole(QPalette::Window);

    // Left: who we are and the two ways to begin.
    auto *left = new QWidget(content);
    left->setFixedWidth(420);
    auto *icon = new QLabel(left);
    icon->setPixmap(QApplication::windowIcon().pixmap(128, 128));
    icon->setFixedSize(128, 128);
    icon->setScaledContents(true);
    icon->setAlignment(Qt::AlignCenter);
    auto *name = new QLabel(tr("Vantor"), left);
    QFont nameFont = name->font();
    nameFont.setPointSizeF(30);
    nameFont.setWeight(QFont::Medium);
    name->setFont(nameFont);
    m_versionLabel = new QLabel(versionText(), left);
    QFont versionFont = m_versionLabel->font();
    versionFont.setPointSizeF(13);
    m_versionLabel->setFont(versionFont);
    m_versionLabel->setForegroundRole(QPalette::PlaceholderText);

    m_createButton = new PillButton(tr("Create New Source…"), QStringLiteral("plus.square"), true, left);
    m_openButton = new PillButton(tr("Open Existing Source…"), QStringLiteral("folder"), false, left);
    // One width for both, that of the longer title.
    const int buttonWidth = qMax(m_createButton->width(), m_openButton->width());
    for (PillButton *button : {m_createButton, m_openButton}) button->setFixedWidth(buttonWidth);
    connect(m_createButton, &QPushButton::clicked, this, &WelcomeWindow::createNew);
    connect(m_openButton, &QPushButton::clicked, this, &WelcomeWindow::openExisting);

    auto *header = new QVBoxLayout;
    header->setSpacing(8);
    header->addWidget(icon, 0, Qt::AlignHCenter);
    header->addSpacing(8);
    header->addWidget(name, 0, Qt::AlignHCenter);
    header->addWidget(m_versionLabel, 0, Qt::AlignHCenter);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(m_createButton);
    buttons->addWidget(m_openButton);
    auto *leftStack = new QVBoxLayout(left);
    leftStack->setSpacing(36);
    leftStack->addStretch(1);
    leftStack->addLayout(header);
    leftStack->addLayout(buttons);
    leftStack->setAlignment(buttons, Qt::AlignHCenter);
    leftStack->addStretch(1);
    leftStack->addSpacing(20); // the stack sits a little above the middle

    // Right: the recent sources on a panel of their own.
    auto *right = new QWidget(content);
    right->setObjectName(QStringLiteral("recentPanel"));
    right->setAutoFillBackground(true);
    m_recentPanel = right;
    stylePanel();
    m_recentList = new QListView(right);
    m_recentList->setModel(m_model);
    m_recentList->setItemDelegate(new RecentFileDelegate(m_recentList));
    m_recentList->setFrameShape(QFrame::NoFrame);
    m_recentList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_recentList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_recentList->setUniformItemSizes(true);
    m_recentList->setAccessibleName(tr("Recent Sources"));
    m_recentList->viewport()->setAutoFillBackground(false);
    m_recentList->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    connect(m_recentList, &QListView::doubleClicked, this, &WelcomeWindow::openRecent);
    m_emptyLabel = new QLabel(tr("No Recent Sources"), right);
    QFont emptyFont = m_emptyLabel->font();
    emptyFont.setPointSizeF(13);
    m_emptyLabel->setFont(emptyFont);
    m_emptyLabel->setForegroundRole(QPalette::PlaceholderText);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(8, 28, 8, 8);
    rightLayout->addWidget(m_recentList);
    rightLayout->addWidget(m_emptyLabel);

    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(left);
    layout->addWidget(right, 1);
    setCentralWidget(content);
    setFixedSize(760, 440);

    // Return (or Enter) opens the selected recent file, wherever the focus is
    // in this window; with none selected it starts a new source.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            const QModelIndexList selected =
                m_recentList->selectionModel() ? m_recentList->selectionModel()->selectedIndexes() : QModelIndexList();
            if (selected.isEmpty())
                createNew();
            else
                openRecent(selected.front());
        });
    }

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void WelcomeWindow::stylePanel()
{
    // A panel a shade apart from the window, in light and dark alike.
    const QColor window = palette().color(QPalette::Window);
    QPalette panel = m_recentPanel->palette();
    panel.setColor(QPalette::Window, window.lightness() > 128 ? window.darker(106) : window.lighter(125));
    m_recentPanel->setPalette(panel);
}

void WelcomeWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_recentPanel)
        stylePanel();
}

QString WelcomeWindow::versionText()
{
    const QString version = QCoreApplication::applicationVersion();
    return tr("Version %1").arg(version.isEmpty() ? QStringLiteral("1.0") : version);
}

void WelcomeWindow::showWindow()
{
    m_recents = RecentSources::list();
    m_model->clear();
    // Looked up once here: a row paints on every hover.
    for (const QUrl &url : m_recents) {
        auto *item = new QStandardItem(fileIcons().icon(QFileInfo(url.toLocalFile())), RecentFileDelegate::nameText(url));
        item->setData(url, RecentFileDelegate::urlRole);
        item->setToolTip(plainToolTip(url.toLocalFile()));
        item->setEditable(false);
        m_model->appendRow(item);
    }
    m_emptyLabel->setVisible(m_recents.isEmpty());
    m_recentList->setVisible(!m_recents.isEmpty());
    show();
    raise();
    activateWindow();
}

void WelcomeWindow::createNew()
{
    emit createNewRequested();
}

void WelcomeWindow::openExisting()
{
    emit openExistingRequested();
}

void WelcomeWindow::openRecent(const QModelIndex &index)
{
    QModelIndex row = index.isValid() ? index : m_recentList->currentIndex();
    if (!row.isValid() || row.row() >= m_recents.size())
        return;
    emit openRecentRequested(m_recents.at(row.row()));
}

void WelcomeWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closedByUser();
}

} // namespace vantor
