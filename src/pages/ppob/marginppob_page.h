#pragma once

#include <QList>
#include <QString>

#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class QPushButton;

// The store's nine PPOB margins as the store record gives them; a row opens the
// pad that changes its margin.
class MarginppobPage : public Scaffold {
    Q_OBJECT
public:
    explicit MarginppobPage(QWidget* parent = nullptr);

    // The rows in the order shown, each named after its margin key.
    QList<QPushButton*> rows() const { return m_rows; }
    QPushButton* row(const QString& key) const;
    bool tokoAnswered() const { return m_answered; }

private:
    void getMarginppob();
    void redraw();

    Repository m_repository;
    QList<QString> m_margins;  // in row order, "" until read
    QList<QPushButton*> m_rows;
    bool m_answered = false;
};
