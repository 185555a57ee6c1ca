/*
 * Fills a screen's frame with a centered grey note and keeps the given arguments, so the opener
 * can read them back.
 */
#include "pages/placeholder_page.h"

#include <QLabel>

PlaceholderPage::PlaceholderPage(const QString& name, const QString& title, Scaffold::Menu menu,
                                 const QVariantMap& args, QWidget* parent)
    : Scaffold(title, menu, parent), m_args(args) {
    setObjectName(name);
    auto* note = new QLabel(QStringLiteral("Halaman ini belum tersedia."));
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("color: #757575; font-size: 16px; background: white;"));
    setContent(note);
}
