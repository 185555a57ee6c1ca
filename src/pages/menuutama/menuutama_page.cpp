/*
 * Shows the logo and two large buttons that push the store sign-in or the cashier sign-in screen.
 */
#include "pages/menuutama/menuutama_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/buttons.h"
#include "widgets/image_loader.h"
#include "widgets/navigator.h"
#include "widgets/page_registry.h"

MenuutamaPage::MenuutamaPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MenuutamaPage"));
    setAutoFillBackground(true);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    auto* host = new QWidget;
    // The column's width is capped at 480 pixels inside the 20-pixel page margin, which keeps the
    // buttons from stretching across wide windows.
    host->setMaximumWidth(480);
    outer->addWidget(host);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();

    auto* logo = new QLabel;
    // The logo is scaled to fit within 150 by 150 pixels, keeping its aspect ratio, with smooth
    // filtering.
    logo->setPixmap(QPixmap::fromImage(ImageLoader::resource(QStringLiteral(":/images/logo.png")))
                        .scaled(150, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setAccessibleName(QStringLiteral("Sorvina"));
    logo->setAlignment(Qt::AlignCenter);
    column->addWidget(logo);
    column->addSpacing(30);

    // open pushes a new screen, created by name, onto the navigator holding this page; the
    // connections use this as their context, so they end with the page.
    const auto open = [this](const QString& screen) {
        Navigator::of(this)->push(Pages::create(screen));
    };
    auto* toko = Buttons::pill(QStringLiteral("Toko"), 20, 13);
    toko->setMinimumHeight(50);
    connect(toko, &QPushButton::clicked, this, [open] { open(QStringLiteral("LogintokoPage")); });
    column->addWidget(toko);
    column->addSpacing(30);
    auto* kasir = Buttons::pill(QStringLiteral("Kasir"), 20, 13);
    kasir->setMinimumHeight(50);
    connect(kasir, &QPushButton::clicked, this, [open] { open(QStringLiteral("LoginkasirPage")); });
    column->addWidget(kasir);
    column->addStretch();
}
