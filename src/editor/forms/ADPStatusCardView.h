#pragma once

#include "ADPStatusCardRows.h"

#include <QFrame>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace vantor {

// The rounded card under the ADP buttons that tells what the marketplace
// said about a package. Hidden until it has been filled.
class ADPStatusCardView : public QFrame {
    Q_OBJECT
public:
    explicit ADPStatusCardView(QWidget *parent = nullptr);

    // Replaces every row with those of `status` and shows the card.
    void fill(const ADPStatus &status);

    // The shown rows, as filled (for reading back what the user sees).
    const std::vector<ADPStatusCardRows::Row> &rows() const { return m_rows; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyColors();

    QVBoxLayout *m_layout;
    std::vector<ADPStatusCardRows::Row> m_rows;
    std::vector<QLabel *> m_valueLabels;
    std::vector<QLabel *> m_nameLabels;
    QLabel *m_title = nullptr;
};

} // namespace vantor
