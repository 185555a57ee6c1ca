#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "apiservice/repository.h"
#include "models/keranjang_model.h"

// The priced cart lines a payment pad sells: read from "keranjang/showdetail"
// when the pad opens, with the lines' ids and their own subtotal. A pad posts
// only lines it has read, so "not read yet", "failed" and "read, but empty" are
// told apart rather than all looking like no lines.
class PadLines : public QObject {
    Q_OBJECT
public:
    enum class State { NotRead, Failed, Read };

    explicit PadLines(QObject* parent = nullptr);

    // Reads the lines (again: a new read replaces what was read); a second
    // call while a read is under way does nothing.
    QCoro::Task<void> getdetailKeranjang();

    State state() const { return m_state; }
    bool reading() const { return m_reading; }
    // Read, and at least one line: what a pad may post.
    bool hasLines() const { return m_state == State::Read && !m_lines.isEmpty(); }
    const QList<KeranjangModel>& lines() const { return m_lines; }
    const QStringList& ids() const { return m_ids; }
    // The ids as the sale posting's id_keranjang: "12, 13"; empty without lines.
    QString idKeranjang() const { return m_ids.join(QStringLiteral(", ")); }
    // Price times quantity of each line, in line order.
    const QList<qint64>& amounts() const { return m_amounts; }
    qint64 subtotal() const { return m_subtotal; }

Q_SIGNALS:
    void changed();

private:
    // False when a line's price or quantity is no whole number, or the sum
    // leaves the range: such lines cannot be priced, so the read failed.
    bool apply(const QList<KeranjangModel>& lines);
    void getIdkeranjang();
    bool getSubtotal();

    Repository m_repository;
    State m_state = State::NotRead;
    bool m_reading = false;
    QList<KeranjangModel> m_lines;
    QStringList m_ids;
    QList<qint64> m_amounts;
    qint64 m_subtotal = 0;
};
