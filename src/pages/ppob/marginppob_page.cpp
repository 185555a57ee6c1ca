/*
 * Shows the store's PPOB margins as buttons under a "Prabayar" and a "Pascabayar" heading; each
 * button pushes the margin pad for its own key. The kRows table fixes the row order, and m_rows
 * and m_margins are built in that same order, so index i of either belongs to kRows[i]. The
 * constructor draws every row with an empty margin, then reads the store record. A successful read
 * replaces m_margins and draws again; a failed one only marks the read as answered.
 */
#include "pages/ppob/marginppob_page.h"
#include "models/toko_model.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/display_text.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

namespace {

struct Row {
    const char* label;
    const char* key;
};
// Table rows 0 to 4 are prepaid; row 5 is the first postpaid one and gets the "Pascabayar"
// heading. The label "PLN: " appears twice, at 3 and 8, and only the heading above tells them
// apart.
constexpr int kPrepaidRows = 5;
// Must keep the order of the fields assigned in getMarginppob, since redraw pairs labels and
// margins by index.
const Row kRows[] = {
    {"Game: ", "margin_ppob_game"},
    {"Pulsa: ", "margin_ppob_pulsa"},
    {"Data: ", "margin_ppob_data"},
    {"PLN: ", "margin_ppob_pln"},
    {"E-Money: ", "margin_ppob_emoney"},
    {"PLN: ", "margin_ppob_pln_pascabayar"},
    {"PGN: ", "margin_ppob_pgn_pascabayar"},
    {"BPJS Kesehatan: ", "margin_ppob_bpjs_pascabayar"},
    {"Telkom: ", "margin_ppob_telkom_pascabayar"},
};

QLabel* heading(const QString& text) {
    auto* l = new QLabel(text);
    PaintedLook::text(l, Qt::black, 20, QFont::Bold);
    return l;
}

}  // namespace

MarginppobPage::MarginppobPage(QWidget* parent)
    : Scaffold(QStringLiteral("Margin PPOB"), Menu::DrawerOnly, parent) {
    setObjectName(QStringLiteral("MarginppobPage"));
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        if (i == 0) {
            column->addWidget(heading(QStringLiteral("Prabayar")));
        } else if (i == kPrepaidRows) {
            column->addSpacing(6);
            column->addWidget(heading(QStringLiteral("Pascabayar")));
        }
        // Grows with the rows, so before a read each label is followed by an empty margin.
        m_margins.append(QString());
        auto* row = new QPushButton;
        const QString key = QString::fromLatin1(kRows[i].key);
        // The object name is the margin key: row() finds a button by it, and the click passes it
        // to the pad as "key".
        row->setObjectName(key);
        row->setCursor(Qt::PointingHandCursor);
        PaintedLook::filled(row, Theme::blueGrey(), 10, 16, QSize(14, 14));
        QFont medium = row->font();
        medium.setWeight(QFont::Medium);
        row->setFont(medium);
        // The key is captured by value, so each button keeps its own key, not the loop's last one.
        connect(row, &QPushButton::clicked, this, [this, key] {
            Navigator::of(this)->push(Pages::create(QStringLiteral("PapannomormarginppobPage"),
                                                    {{QStringLiteral("key"), key}}));
        });
        m_rows.append(row);
        column->addWidget(row);
    }
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(list);
    setContent(scroll);
    redraw();

    getMarginppob();
}

// Linear search over the buttons; a key that no row carries gives null.
QPushButton* MarginppobPage::row(const QString& key) const {
    for (QPushButton* r : m_rows) {
        if (r->objectName() == key) {
            return r;
        }
    }
    return nullptr;
}

void MarginppobPage::getMarginppob() {
    // Unread, the rows keep their empty margins and nothing is said.
    QCoro::connect(m_repository.getToko(), this, [this](const Result<TokoModel>& result) {
        m_answered = true;
        if (!result.ok()) {
            return;
        }
        const TokoModel& t = *result;
        // Replaces the list of empty strings built in the constructor; the entries must stay in
        // kRows's order.
        m_margins = {t.margin_ppob_game,
                     t.margin_ppob_pulsa,
                     t.margin_ppob_data,
                     t.margin_ppob_pln,
                     t.margin_ppob_emoney,
                     t.margin_ppob_pln_pascabayar,
                     t.margin_ppob_pgn_pascabayar,
                     t.margin_ppob_bpjs_pascabayar,
                     t.margin_ppob_telkom_pascabayar};
        redraw();
    });
}

void MarginppobPage::redraw() {
    // The margin as the record gives it, not formatted as money.
    for (int i = 0; i < m_rows.size(); ++i) {
        // QList::value gives an empty string for an index past the end, so a shorter margin list
        // leaves the remaining rows without a margin.
        m_rows[i]->setText(QString::fromUtf8(kRows[i].label) +
                           DisplayText::escapeMnemonic(m_margins.value(i)));
    }
}
