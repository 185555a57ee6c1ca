#pragma once

#include <QList>
#include <QString>

#include "apiservice/repository.h"
#include "models/laporankeuangankasir_model.h"
#include "models/laporankeuanganppob_model.h"
#include "widgets/scaffold.h"

class LineChart;
class QToolButton;

// A report of one store by period: a line chart of the sub-periods and, when
// the period's sums arrive, an alert with them. One screen for the cashier
// report and the PPOB report, which differ in their series, sums and title.
class LaporankeuanganperiodePage : public Scaffold {
    Q_OBJECT
public:
    enum class Kind { Kasir, Ppob };

    LaporankeuanganperiodePage(Kind kind, QString id_toko, QWidget* parent = nullptr);

    static QString title(Kind kind);
    // The period codes and their bar labels, by index.
    static const QStringList& periodes();
    static const QStringList& labels();

    LineChart* chart() const { return m_chart; }
    QToolButton* periodButton(int index) const { return m_buttons.value(index); }
    int selectedIndex() const { return m_selected; }
    QString periode() const { return periodes().at(m_selected); }

    // The sums alert's text, from the first sums record's texts.
    static QString kasirSums(const LaporankeuangankasirjumlahModel& sums);
    static QString ppobSums(const LaporankeuanganppobjumlahModel& sums);

private:
    void onItemTapped(int index);
    void load();
    QCoro::Task<void> getRows(int generation);
    QCoro::Task<void> getSums(int generation);
    void showSums(const QString& text);

    Repository m_repository;
    Kind m_kind;
    QString m_idToko;
    LineChart* m_chart;
    QList<QToolButton*> m_buttons;
    int m_selected = 0;
    // Counts the loads: a result of an earlier tap is dropped.
    int m_generation = 0;
};
