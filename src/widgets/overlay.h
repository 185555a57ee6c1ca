#pragma once

#include <QWidget>

#include "widgets/navigator.h"

// A modal entry of the navigation stack: it dims what lies beneath, takes every
// click (a tap outside its content does nothing) and keeps keyboard focus
// inside itself. Subclasses place their content. The back action closes it,
// unless it is made to stay (the loading dialog).
class Overlay : public QWidget, public BackHandler {
    Q_OBJECT
public:
    explicit Overlay(QWidget* parent = nullptr);

    // Puts the overlay on the stack of the context's window, belonging to the
    // screen that holds the context: it goes when that screen leaves.
    void open(const QWidget* context);
    // Takes it off the stack wherever it stands; harmless when already closed.
    void close();
    bool isOpen() const;

    void setClosedByBack(bool closed) { m_closedByBack = closed; }
    bool isClosedByBack() const { return m_closedByBack; }
    void handleBack() override;

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_closedByBack = true;
};
