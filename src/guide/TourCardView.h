#pragma once

#include "TourArrowEdge.h"

#include <QPainterPath>
#include <QWidget>

#include <optional>

class QBoxLayout;

class QLabel;
class QPushButton;
class QToolButton;

namespace vantor {

// The speech-bubble card of the guided tour and of the field help: a title, a
// body in paragraphs with the "Why" and "In Nimbary" headings, and either the
// tour's footer (exit, step counter, next) or a close button. The pointer is
// drawn on one edge, towards the anchor.
class TourCardView : public QWidget {
    Q_OBJECT

public:
    static constexpr int cardWidth = 340;

    explicit TourCardView(QWidget *parent = nullptr);

    void configureForStep(const QString &title, const QString &instruction, const QString &why,
                          const QString &inApp, int position, int count, bool isLast);
    // Callout form: no footer, a close button. bodyHtml is ready rich text.
    void configureForCallout(const QString &title, const QString &bodyHtml);
    void configureForCallout(const QString &title, const QString &instruction, const QString &why,
                             const QString &inApp);

    // No edge: no pointer. The centre is measured along the edge from the
    // card's top (left and right edges) or left (top and bottom edges).
    void setArrow(std::optional<TourArrowEdge> edge, double center);
    std::optional<TourArrowEdge> arrowEdge() const { return m_arrowEdge; }
    double arrowCenter() const { return m_arrowCenter; }

    // The card's size for its current content at its fixed width.
    QSize fittingSize() const;

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *bodyLabel() const { return m_bodyLabel; }
    QLabel *counterLabel() const { return m_counterLabel; }
    QPushButton *exitButton() const { return m_exitButton; }
    QPushButton *nextButton() const { return m_nextButton; }
    QToolButton *closeButton() const { return m_closeButton; }
    QWidget *footer() const { return m_footer; }

    // The body rich text: the instruction, then "Why" and "In Nimbary" with
    // their texts, coloured for palette. Every text is shown as plain text.
    static QString makeBody(const QString &instruction, const QString &why, const QString &inApp,
                            const QPalette &palette);

signals:
    // The footer's exit and next buttons, the callout's close button.
    void exitRequested();
    void nextRequested();
    void closeRequested();

public slots:
    // Shows the last body again, coloured for the current palette.
    void restoreBody();

public:
    // The bubble with its pointer, in the card's coordinates.
    QPainterPath outline() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A card that fills a panel of its own shapes the panel to its outline:
    // the corners and the pointer's sides show what is behind them on any
    // desktop, with a compositing manager or without one.
    void shapeWindow();

    struct BodyTexts {
        QString instruction, why, inApp;
    };

    void setBody(const QString &title, std::optional<BodyTexts> texts, const QString &html);
    void showCloseButtonOnly();
    void applyColors();
    void scheduleRestoreBody();

    QLabel *m_titleLabel;
    QLabel *m_bodyLabel;
    QLabel *m_counterLabel;
    QPushButton *m_exitButton;
    QPushButton *m_nextButton;
    QToolButton *m_closeButton;
    QWidget *m_footer;
    QBoxLayout *m_stack;
    std::optional<TourArrowEdge> m_arrowEdge;
    double m_arrowCenter = 0;
    // The body shown last: the three texts of a step or help, else ready text.
    std::optional<BodyTexts> m_bodyTexts;
    std::optional<QString> m_bodyHtml;
};

} // namespace vantor
