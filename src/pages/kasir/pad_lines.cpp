/*
 * Reads the cart lines from the repository and keeps them together with their ids, their per-line
 * amounts and their subtotal. `getdetailKeranjang` awaits the reply and hands it to `apply`, which
 * fills the ids and then the amounts and subtotal. A failed read, or lines that cannot be summed,
 * clears all of them and sets the state to Failed. Each finished read emits `changed`.
 */
#include "pages/kasir/pad_lines.h"
#include "models/keranjang_model.h"

#include <QPointer>

#include "models/money.h"

PadLines::PadLines(QObject* parent) : QObject(parent) {}

QCoro::Task<void> PadLines::getdetailKeranjang() {
    if (m_reading) {
        co_return;
    }
    m_reading = true;
    QPointer<PadLines> self(this);
    auto reading = m_repository.getdetailKeranjang();
    const Result<QList<KeranjangModel>> lines = co_await std::move(reading);
    // The object may have been destroyed while the reply was on its way; in that case nothing is
    // touched.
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
        const std::optional<qint64> amount = Money::lineAmount(line);
        // A line with no amount, or an addition that leaves the range, produces no sum and stops
        // the loop here. The amounts and subtotal then cover only part of the lines, and the
        // caller clears them.
        const std::optional<qint64> sum = amount ? Money::add(m_subtotal, *amount) : std::nullopt;
        if (!sum) {
            return false;
        }
        m_amounts.append(*amount);
        m_subtotal = *sum;
    }
    return true;
}
