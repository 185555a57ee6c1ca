#pragma once

#include <functional>

#include "pages/kasir/till_screen.h"
#include "pages/receipt_actions.h"
#include "widgets/navigator.h"
#include "widgets/scaffold.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class ReceiptPaper;
class StrukState;

// The receipt of one posted sale, opened with the sale's id: over the paper
// picture, the store logo, the table of lines, the sums, the method, the kind
// of payment and the sale's status, then "Print" (the web receipt in the
// browser on a desktop, the printer screen on a phone) and "Bagikan" (the web
// receipt's address to the share sheet). Both act only on a successful sale.
class struk : public Scaffold, public BackHandler, public TillScreen {
    Q_OBJECT
public:
    // The end of a sale on the till: a scan here starts the next one.
    Role tillRole() const override { return Role::Other; }
    explicit struk(QString id_transaksi_kasir, QWidget* parent = nullptr);

    StrukState* state() const { return m_state; }
    QLabel* logo() const;
    // The texts of the column beneath the table, top to bottom (for tests).
    QStringList texts() const;
    // The table's cells below its head, row by row.
    QList<QStringList> tableRows() const;

    QPushButton* printButton() const { return m_print; }
    QPushButton* bagikanButton() const { return m_bagikan; }

    // What back does in place of leaving for the screen beneath.
    void setBackAction(std::function<void()> action) { m_backAction = std::move(action); }
    void handleBack() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    ReceiptActions::Receipt receipt() const;
    void print();
    void bagikan();
    void fitTable();
    void showRows();
    void showTexts();
    void showLogo();

    StrukState* m_state;
    ReceiptPaper* m_paper = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_bagikan = nullptr;
    QGridLayout* m_table = nullptr;
    QScrollArea* m_tableScroll = nullptr;
    QList<QList<QLabel*>> m_rows;
    QList<QLabel*> m_texts;
    int m_rowsShown = -1;
    std::function<void()> m_backAction;
};
