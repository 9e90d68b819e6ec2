#pragma once

#include "AppMode.h"

#include "BoundTextField.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vantor {


class SourceStore;

// A small editor of the source's name and the selected app's name, standing
// in for the full form editors of each source type.
class SimpleModeEditor : public QWidget {
    Q_OBJECT

public:
    SimpleModeEditor(SourceStore &store, AppMode mode, QWidget *parent = nullptr);

    AppMode mode() const { return m_mode; }
    BoundTextField *nameField() const { return m_nameField; }
    QPushButton *addAppButton() const { return m_addApp; }

private:
    void rebuild();

    SourceStore &m_store;
    AppMode m_mode;
    QVBoxLayout *m_layout;
    QLabel *m_heading;
    QPointer<QWidget> m_nameRow;
    QPointer<BoundTextField> m_nameField;
    QPushButton *m_addApp;
};

} // namespace vantor
