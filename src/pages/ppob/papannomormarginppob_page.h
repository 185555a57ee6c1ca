#pragma once

#include <qcoro/qcorotask.h>

#include "apiservice/repository.h"
#include "widgets/scaffold.h"

class NumPad;
class QLineEdit;

// The pad on which one PPOB margin is typed and saved; a saved margin opens the
// section anew on its margins.
class PapannomormarginppobPage : public Scaffold {
    Q_OBJECT
public:
    // `key`: the store-record key of the margin, e.g. "margin_ppob_game".
    explicit PapannomormarginppobPage(QString key, QWidget* parent = nullptr);

    QLineEdit* display() const { return m_display; }
    NumPad* pad() const { return m_pad; }

    static constexpr qint64 kMaximum = 100000;
    // Whether typed digits stand for at most kMaximum, however many there are.
    static bool withinMaximum(const QString& digits);

private:
    void hapus();
    void selesai();
    QCoro::Task<void> editmarginPPOB(QString jumlah);

    Repository m_repository;
    QString m_key;
    QLineEdit* m_display;
    NumPad* m_pad;
    bool m_saving = false;
};
