/*
 * Fetches one payable by id as soon as it is constructed. The base page is given seven labels, and
 * showRecord receives seven values in the same order. statusText turns the stored paid state into
 * a word, or into nothing.
 */
#include "pages/hutang/hutangdetail_page.h"
#include "models/hutangdetail_model.h"

#include <QPointer>

HutangdetailPage::HutangdetailPage(QString idHutang, QWidget* parent)
    : RecordDetailPage(
          QStringLiteral("Hutang"),
          {QStringLiteral("Nominal"), QStringLiteral("Pemberi Pinjaman"), QStringLiteral("Alamat"),
           QStringLiteral("Phone"), QStringLiteral("Keterangan"),
           QStringLiteral("Tanggal Jatuh Tempo"), QStringLiteral("Status")},
          parent),
      m_idHutang(std::move(idHutang)) {
    setObjectName(QStringLiteral("HutangdetailPage"));
    getdetailHutang();
}

QString HutangdetailPage::statusText(const QString& status) {
    // Only the exact strings "1" and "2" are recognised; " 1" or "01" give empty text.
    if (status == QLatin1String("1")) {
        return QStringLiteral("Belum Lunas");
    }
    if (status == QLatin1String("2")) {
        return QStringLiteral("Lunas");
    }
    return {};
}

QCoro::Task<void> HutangdetailPage::getdetailHutang() {
    QPointer<HutangdetailPage> self(this);
    auto loading = m_repository.getdetailHutang(m_idHutang);
    const Result<HutangdetailModel> hutang = co_await std::move(loading);
    // If the page has closed or the fetch fails, nothing is shown.
    if (!self || !hutang.ok()) {
        co_return;
    }
    // An amount the server left out reads as "null": the field shows it as missing.
    const QString nominal = hutang->nominal == QLatin1String("null") ? QString() : hutang->nominal;
    // The order must match the labels passed to the base: amount first, status last.
    self->showRecord({nominal, hutang->pemberi_pinjaman, hutang->alamat, hutang->phone,
                      hutang->keterangan, hutang->tanggal_jatuhtempo, statusText(hutang->status)});
}
