#include "pages/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "widgets/app_bar.h"

PlaceholderPage::PlaceholderPage(const QString& name, const QString& title, const QVariantMap& args,
                                 QWidget* parent)
    : QWidget(parent), m_args(args) {
    setObjectName(name);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const bool panel = name == QLatin1String("MenuPage");
    column->addWidget(new AppBar(title, panel ? AppBar::Leading::None : AppBar::Leading::Back));
    auto* note = new QLabel(QStringLiteral("Halaman ini belum tersedia."));
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("color: #757575; font-size: 16px;"));
    column->addWidget(note, 1);
}
