#pragma once

#include <QWidget>

// The sign-in chooser: sign in as the store ("Toko") or as a cashier ("Kasir").
class MenuutamaPage : public QWidget {
    Q_OBJECT
public:
    explicit MenuutamaPage(QWidget* parent = nullptr);
};
