/*
 * Shows one name field that edits either the source or the selected app, depending on the store's
 * selection. Whenever the selection changes or a document loads, rebuild replaces the field's row
 * and adjusts the heading and the button. The field keeps no link to a particular app: its two
 * functions go to the store each time, which must therefore outlive this widget.
 */
#include "SimpleModeEditor.h"

#include "BoundTextField.h"
#include "Form.h"
#include "QtText.h"
#include "SourceStore.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantor {

SimpleModeEditor::SimpleModeEditor(SourceStore &store, AppMode mode, QWidget *parent)
    : QWidget(parent), m_store(store), m_mode(mode), m_layout(new QVBoxLayout(this)), m_heading(new QLabel(this)),
      m_addApp(new QPushButton(tr("Add App"), this))
{
    QFont headingFont = m_heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    headingFont.setWeight(QFont::DemiBold);
    m_heading->setFont(headingFont);
    m_addApp->setAccessibleName(tr("Add App"));

    m_layout->setContentsMargins(20, 18, 20, 20);
    m_layout->setSpacing(Form::spacing);
    m_layout->addWidget(m_heading);
    m_layout->addWidget(m_addApp, 0, Qt::AlignLeft);
    m_layout->addStretch(1);

    connect(m_addApp, &QPushButton::clicked, this, [this] {
        StoreApp app = StoreApp::makeNew();
        // Taken before the app is moved into the source, since it is needed for the selection
        // afterwards.
        const QUuid id = app.id;
        m_store.update([&](Source &source) { source.apps.push_back(std::move(app)); });
        // Selecting comes after the app has been added, so that the selection names an app the
        // source already holds. The change of selection then leads to rebuild, which shows the new
        // app's name.
        m_store.setSelection(Selection::app(id));
    });
    connect(&m_store, &SourceStore::selectionDidChange, this, &SimpleModeEditor::rebuild);
    connect(&m_store, &SourceStore::documentDidLoad, this, &SimpleModeEditor::rebuild);
    rebuild();
}

void SimpleModeEditor::rebuild()
{
    // Null on the first call, where delete does nothing. Later it removes the old row, which would
    // otherwise stay in the layout beside the new one.
    delete m_nameRow.data();
    const bool isApp = m_store.selectedApp() != nullptr;
    const QString type = QString::fromStdString(title(m_mode));
    m_heading->setText(isApp ? tr("%1 App").arg(type) : tr("%1 Source").arg(type));
    SourceStore *store = &m_store;
    if (isApp) {
        m_nameField = new BoundTextField(
            [store] {
                // Looked up at each call instead of keeping the pointer from above; with no app
                // selected any more the field reads as empty.
                const StoreApp *app = store->selectedApp();
                return app ? toQString(app->name) : QString();
            },
            [store](const QString &text) { store->updateSelectedApp([&](StoreApp &app) { app.name = toUtf8(text); }); });
        m_nameField->setObjectName(QStringLiteral("tour.app.name"));
    } else {
        m_nameField = new BoundTextField([store] { return toQString(store->source().name); },
                                         [store](const QString &text) {
                                             store->update([&](Source &source) { source.name = toUtf8(text); });
                                         });
        m_nameField->setObjectName(QStringLiteral("tour.source.name"));
    }
    m_nameRow = Form::row(isApp ? tr("App Name") : tr("Source Name"), m_nameField);
    // Position 1 is right below the heading and above the button.
    m_layout->insertWidget(1, m_nameRow);
    // Apps are added from the source's view only, so the button hides while an app is selected.
    m_addApp->setVisible(!isApp);
}

} // namespace vantor
