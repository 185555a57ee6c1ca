/*
 * Builds the receipt screen for one sale: a ReceiptPaper holding a table of lines that scrolls
 * sideways, eight text lines and the Print and Bagikan buttons, all created once in build(). The
 * screen owns a StrukState that reads the sale. Each of its changed signals refreshes the rows,
 * texts and logo, and each readFailed shows a failure snackbar. The table's height is refitted
 * when rows arrive and, through the event filter, whenever the scroll area is resized. Print and
 * Bagikan hand the same Receipt record, built from the state at click time, to ReceiptActions.
 */
#include "pages/kasir/struk.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "pages/kasir/struk_state.h"
#include "widgets/display_text.h"
#include "widgets/navigator.h"
#include "widgets/painted_look.h"
#include "widgets/receipt_paper.h"
#include "widgets/snackbar.h"
#include "widgets/theme.h"

namespace {

// One table cell: one line, as wide as its text.
QLabel* cellLabel(const QString& text) {
    auto* label = new QLabel(text);
    // Plain text, so a received name containing markup shows as the characters typed rather than
    // being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    PaintedLook::text(label, Qt::black, 15);
    return label;
}

}  // namespace

struk::struk(QString id_transaksi_kasir, QWidget* parent)
    : Scaffold(QStringLiteral("Struk Kasir"), Menu::DrawerAndPanel, parent),
      m_state(new StrukState(std::move(id_transaksi_kasir), this)) {
    // build() runs before the connections and start(), so every widget the slots touch exists by
    // the time the first signal arrives.
    setObjectName(QStringLiteral("struk"));
    build();
    // Each of the three reads emits changed, and all three refreshes run every time; showRows
    // skips rebuilding when the row count has not moved.
    connect(m_state, &StrukState::changed, this, [this] {
        showRows();
        showTexts();
        showLogo();
    });
    connect(m_state, &StrukState::readFailed, this,
            [this] { Snackbar::failure(this, QStringLiteral("Gagal Menampilkan Data")); });
    m_state->start();
}

void struk::handleBack() {
    // The action set through setBackAction wins; without one, this screen is popped off the
    // navigator found from it, and with neither nothing happens.
    if (m_backAction) {
        m_backAction();
    } else if (Navigator* nav = Navigator::of(this)) {
        nav->pop();
    }
}

void struk::build() {
    m_paper = new ReceiptPaper;

    // The table keeps each cell on one line and scrolls sideways when it is
    // wider than the column.
    auto* tableHost = new QWidget;
    tableHost->setObjectName(QStringLiteral("strukTable"));
    // Row 0 holds the italic heads, so the rows added by showRows start at 1.
    m_table = new QGridLayout(tableHost);
    m_table->setContentsMargins(0, 0, 0, 0);
    m_table->setHorizontalSpacing(24);
    m_table->setVerticalSpacing(6);
    int c = 0;
    for (const char* head : {"Nama", "Harga", "Qty"}) {
        QLabel* label = cellLabel(QString::fromLatin1(head));
        QFont italic = label->font();
        italic.setItalic(true);
        label->setFont(italic);
        m_table->addWidget(label, 0, c++);
    }
    m_tableScroll = new QScrollArea;
    m_tableScroll->setFrameShape(QFrame::NoFrame);
    m_tableScroll->setFocusPolicy(Qt::NoFocus);
    // The height is fixed to the table's in fitTable, so only sideways scrolling is left.
    m_tableScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableScroll->setAlignment(Qt::AlignHCenter);
    m_tableScroll->setWidget(tableHost);
    PaintedLook::clear(m_tableScroll);  // the paper shows through the table
    PaintedLook::clearBars(m_tableScroll);
    // Catches the scroll area's own resizes, which change the viewport width fitTable compares
    // against.
    m_tableScroll->installEventFilter(this);
    m_paper->add(m_tableScroll);
    // Gives the area a height for the head row alone before any line arrives.
    fitTable();

    // Eight lines for the eight texts showTexts builds, kept in the same top-to-bottom order.
    for (int i = 0; i < 8; ++i) {
        QLabel* text = ReceiptPaper::textLine();
        m_texts.append(text);
        m_paper->add(text);
    }

    m_print = m_paper->addButton(QStringLiteral("Print"), Theme::primary());
    m_print->setObjectName(QStringLiteral("print"));
    connect(m_print, &QPushButton::clicked, this, &struk::print);
    m_bagikan = m_paper->addButton(QStringLiteral("Bagikan"), Theme::primary());
    m_bagikan->setObjectName(QStringLiteral("bagikan"));
    connect(m_bagikan, &QPushButton::clicked, this, &struk::bagikan);
    setContent(m_paper);
    // Before any read answers, the amount lines show their labels with empty values, and the kind
    // and status lines stay hidden.
    showTexts();
}

void struk::resizeEvent(QResizeEvent* event) {
    Scaffold::resizeEvent(event);
    // Hands the paper the screen's new height after the scaffold has handled the resize.
    m_paper->fitBand(height());
}

ReceiptActions::Receipt struk::receipt() const {
    // Rebuilt on each click, so the success flag, photo and web address come from the reads that
    // have answered by then.
    return {m_state->isSukses(),
            m_state->photo(),
            m_state->webAddress(),
            QStringLiteral("PrintstrukPage"),
            {{QStringLiteral("id_transaksi_kasir"), m_state->id_transaksi_kasir()}},
            QStringLiteral("Struk Kasir - Sorvina"),
            Theme::primary()};
}

void struk::print() {
    ReceiptActions::print(this, receipt());
}

void struk::bagikan() {
    ReceiptActions::share(this, receipt());
}

void struk::showRows() {
    const QList<QStringList> rows = m_state->createRows();
    // m_rowsShown starts at -1, so the first call lays out even zero lines. If the lines read
    // gives 3 rows, m_rowsShown becomes 3; when the header read later emits changed, 3 == 3 and
    // nothing is rebuilt.
    if (rows.size() == m_rowsShown) {
        return;  // the lines are read once
    }
    m_rowsShown = int(rows.size());
    for (const QList<QLabel*>& row : std::as_const(m_rows)) {
        // Deleting the labels also takes them out of the grid layout.
        qDeleteAll(row);
    }
    m_rows.clear();
    for (int r = 0; r < rows.size(); ++r) {
        QList<QLabel*> cells;
        for (int c = 0; c < 3; ++c) {
            // value(c) yields an empty string when a row has fewer than three cells.
            QLabel* cell = cellLabel(DisplayText::bounded(rows[r].value(c), 200));
            m_table->addWidget(cell, r + 1, c);
            // Shown now, so that the table's size below counts the new rows.
            cell->show();
            cells.append(cell);
        }
        m_rows.append(cells);
    }
    fitTable();
}

void struk::fitTable() {
    QWidget* table = m_tableScroll->widget();
    table->adjustSize();
    // A table 500 wide in a 360-wide viewport scrolls sideways, so the bar's hinted height is
    // added and the bar does not cover the last row.
    const bool sideways = table->width() > m_tableScroll->viewport()->width();
    m_tableScroll->setFixedHeight(
        table->height() +
        (sideways ? m_tableScroll->horizontalScrollBar()->sizeHint().height() : 0));
}

bool struk::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tableScroll && event->type() == QEvent::Resize) {
        fitTable();
    }
    // Passes every event on, so the scaffold's own filtering still runs.
    return Scaffold::eventFilter(watched, event);
}

void struk::showTexts() {
    const StrukState& s = *m_state;
    const QStringList texts = {
        QStringLiteral("Subtotal : ") + s.subtotal(),
        QStringLiteral("Diskon : ") + s.diskon(),
        QStringLiteral("Pajak : ") + s.pajak(),
        QStringLiteral("Total : ") + s.total(),
        QStringLiteral("Kembalian : ") + s.kembalian(),
        QStringLiteral("Metode Pembayaran : ") + DisplayText::bounded(s.metode_pembayaran(), 200),
        s.jenisText(),
        s.statusText(),
    };
    for (int i = 0; i < m_texts.size(); ++i) {
        // value(i) gives an empty string past the list's end, and empty texts hide their line.
        m_texts[i]->setText(texts.value(i));
        m_texts[i]->setVisible(!texts.value(i).isEmpty());
    }
}

void struk::showLogo() {
    // Without a store photo, the paper's logo is left untouched.
    if (!m_state->photo().isEmpty()) {
        m_paper->showLogo(m_state->logoAddress());
    }
}

QLabel* struk::logo() const {
    return m_paper->logo();
}

QStringList struk::texts() const {
    QStringList shown;
    for (const QLabel* text : m_texts) {
        // isHidden rather than isVisible, so the result does not depend on whether the screen
        // itself is shown.
        if (!text->isHidden()) {
            shown.append(text->text());
        }
    }
    return shown;
}

QList<QStringList> struk::tableRows() const {
    QList<QStringList> rows;
    for (const QList<QLabel*>& row : m_rows) {
        QStringList cells;
        for (const QLabel* cell : row) {
            // Reads the labels back, so the cells come out as displayed, after bounding.
            cells.append(cell->text());
        }
        rows.append(cells);
    }
    return rows;
}
