// TEMPORARY: see the header.
#include "widgets/keranjang/active_adjustment_pending.h"

#include <QRegularExpression>

#include "apiservice/api.h"
#include "apiservice/api_request.h"
#include "models/json_text.h"

// Reads the store's active item at `path` and maps the reply: a refused reply becomes `gagal` with
// the server's message, any other non-success becomes `error`, and a success is read from the
// object's `amountKey` and `kindKey` fields.
QCoro::Task<Result<std::optional<PendingActive>>> pendingReadActive(QString path, QString amountKey,
                                                                    QString kindKey) {
    return sendThen(ApiRequest::get(Api::baseurl(), path).storeId(),
                    [amountKey, kindKey](const ApiReply& reply) {
                        using R = Result<std::optional<PendingActive>>;
                        if (reply.kind != ApiReply::Kind::Success) {
                            return reply.kind == ApiReply::Kind::Refused ? R::gagal(reply.message)
                                                                         : R::error(reply.message);
                        }
                        // Null or absent data means the store has none active, which is a success.
                        if (reply.data.isNull() || reply.data.isUndefined()) {
                            return R::value(std::nullopt);
                        }
                        const QJsonObject o = reply.data.toObject();
                        return R::value(PendingActive{JsonText::toText(o, amountKey),
                                                      JsonText::asSent(o, kindKey)});
                    });
}

// Gives none unless `amount` is digits with at most six decimals; any kind other than "persen" is
// a flat amount, which must be whole and is returned as is.
std::optional<qint64> amountOnSubtotal(const QString& amount, const QString& kind,
                                       qint64 subtotal) {
    static const QRegularExpression decimal(QStringLiteral("^(\\d+)(?:\\.(\\d{1,6}))?$"));
    const auto m = decimal.match(amount);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    if (kind != QLatin1String("persen")) {
        if (!m.captured(2).isEmpty() || amount.contains('.')) {
            return std::nullopt;
        }
        return m.captured(1).toLongLong();
    }
    QString frac = m.captured(2);
    qint64 scale = 1;
    for (int i = 0; i < frac.size(); ++i) {
        scale *= 10;
    }
    const qint64 scaled = (m.captured(1) + frac).toLongLong();
    // The product is taken in 128 bits so a large subtotal cannot overflow before dividing; the
    // division truncates. For "12.5" on 20000: scale 10, scaled 125, 20000*125/(10*100) = 2500.
    return qint64((__int128)subtotal * scaled / (scale * 100));
}
