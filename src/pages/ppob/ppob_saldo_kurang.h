#pragma once

#include <QString>

class QWidget;

// The balance alert of the PPOB sale screens: `title` over "Saldo Kurang Dari
// Total Bayar, Isi Saldo Dulu!", with "Batal" and "Isi Saldo". "Isi Saldo" takes
// the store owner (`idKasir` "0") to the balance top-up history; anybody else is
// told to sign in as the store, with "Kembali" to the PPOB home and "Login Toko"
// (the one sign-out).
namespace PpobSaldoKurang {

void show(QWidget* screen, const QString& title, const QString& idKasir);

}  // namespace PpobSaldoKurang
