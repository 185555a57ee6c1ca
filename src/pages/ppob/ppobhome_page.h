#pragma once

#include <QList>
#include <QString>
#include <QToolButton>

#include "apiservice/repository.h"
#include "models/format_rupiah.h"
#include "widgets/scaffold.h"

class QLabel;
class QPushButton;

// One category tile of the PPOB home: its picture over its label; a tap
// anywhere on it acts.
class ItemKategori : public QToolButton {
    Q_OBJECT
public:
    ItemKategori(const QString& label, const QString& imagePath, QWidget* parent = nullptr);
};

// The home of the PPOB section: the store's balance with "Isi Saldo", and the
// nine categories, each opening only once the store has set its margin for it.
class PpobhomePage : public Scaffold {
    Q_OBJECT
public:
    struct Tile;  // a category: its tile, gating margin and the screen it opens

    explicit PpobhomePage(QWidget* parent = nullptr);

    // Tiles by their object names: "game", "pulsa", "paketdata", "pln", "emoney",
    // "pln_pascabayar", "pgn", "bpjs", "telkom".
    ItemKategori* tile(const QString& name) const;
    QLabel* greeting() const { return m_greeting; }
    QLabel* balance() const { return m_balance; }
    QPushButton* isiSaldoButton() const { return m_isiSaldo; }
    bool tokoAnswered() const { return m_answered; }

    // Unset: empty, absent, "null" or exactly "0".
    static bool marginUnset(const QString& margin);

private:
    void getToko();
    void openTile(const Tile& tile);
    void marginPPOB();
    void isiSaldo();
    QString margin(const QString& key) const;

    Repository m_repository;
    FormatRupiah m_formatRupiah;
    QString m_idToko;
    QString m_nama;
    QString m_email;
    QString m_phone;
    QList<QPair<QString, QString>> m_margins;  // key, margin as the record gives it
    QLabel* m_greeting;
    QLabel* m_balance;
    QPushButton* m_isiSaldo;
    QList<ItemKategori*> m_tiles;
    bool m_answered = false;
};
