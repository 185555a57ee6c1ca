#include "pages/kasir/pad_lines.h"

#include <QPointer>
#include <QtNumeric>

PadLines::PadLines(QObject* parent) : QObject(parent) {}

QCoro::Task<void> PadLines::getdetailKeranjang() {
    if (m_reading) {
        co_return;
    }
    m_reading = true;
    QPointer<PadLines> self(this);
    auto reading = m_repository.getdetailKeranjang();
    const Result<QList<KeranjangModel>> lines = co_await std::move(reading);
    if (!self) {
        co_return;
    }
    self->m_reading = false;
    if (!lines.ok() || !self->apply(*lines)) {
        self->m_lines.clear();
        self->m_ids.clear();
        self->m_amounts.clear();
        self->m_subtotal = 0;
        self->m_state = State::Failed;
    } else {
        self->m_state = State::Read;
    }
    emit self->changed();
}

bool PadLines::apply(const QList<KeranjangModel>& lines) {
    m_lines = lines;
    getIdkeranjang();
    return getSubtotal();
}

void PadLines::getIdkeranjang() {
    m_ids.clear();
    for (const KeranjangModel& line : std::as_const(m_lines)) {
        m_ids.append(line.id);
    }
}

bool PadLines::getSubtotal() {
    m_amounts.clear();
    m_subtotal = 0;
    for (const KeranjangModel& line : std::as_const(m_lines)) {
        bool priced = false;
        bool counted = false;
        const qint64 harga = line.harga.toLongLong(&priced);
        const qint64 qty = line.qty.toLongLong(&counted);
        qint64 amount = 0;
        if (!priced || !counted || qMulOverflow(harga, qty, &amount) ||
            qAddOverflow(m_subtotal, amount, &m_subtotal)) {
            return false;
        }
        m_amounts.append(amount);
    }
    return true;
}
