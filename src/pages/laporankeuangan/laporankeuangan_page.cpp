/*
 * Builds the report menu: a column of two full-width, 50-pixel pill buttons between stretches.
 * Each button, when clicked, pushes the store chooser for its report by screen name.
 */
#include "pages/laporankeuangan/laporankeuangan_page.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/buttons.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"

LaporankeuanganPage::LaporankeuanganPage(QWidget* parent)
    : Scaffold(QStringLiteral("Laporan Keuangan"), Menu::DrawerAndPanel, parent) {
    setObjectName(QStringLiteral("LaporankeuanganPage"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(30);
    column->addStretch();
    // The helper captures the column by reference, which holds only while the constructor runs.
    // The click lambda copies the screen name instead.
    const auto button = [&](const QString& text, const QString& screen) {
        QPushButton* b = Buttons::pill(text, 20, 0);
        b->setFixedHeight(50);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(b, &QPushButton::clicked, this,
                [this, screen] { Navigator::of(this)->push(Pages::create(screen)); });
        column->addWidget(b);
        return b;
    };
    m_kasir = button(QStringLiteral("Laporan Keuangan Kasir"),
                     QStringLiteral("LaporankeuangankasirdaftarPage"));
    m_ppob = button(QStringLiteral("Laporan Keuangan PPOB"),
                    QStringLiteral("LaporankeuanganppobdaftarPage"));
    column->addStretch();
    setContent(body);
}
