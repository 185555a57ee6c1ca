#pragma once

#include "widgets/scaffold.h"

class QPushButton;

// The report menu: a button per report, each opening its store chooser.
class LaporankeuanganPage : public Scaffold {
    Q_OBJECT
public:
    explicit LaporankeuanganPage(QWidget* parent = nullptr);

    QPushButton* kasirButton() const { return m_kasir; }
    QPushButton* ppobButton() const { return m_ppob; }

private:
    QPushButton* m_kasir;
    QPushButton* m_ppob;
};
