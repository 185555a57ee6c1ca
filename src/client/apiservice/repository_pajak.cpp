/*
 * Tax (pajak) calls of Repository. Every method forwards to AdjustmentOperations, instantiated
 * with PajakSide, passing the repository and its moved arguments. The side supplies the word
 * "pajak" and the model types for pages, edits and the active tax. The requests themselves are
 * therefore built by AdjustmentOperations from this side.
 */
#include "apiservice/adjustment_operations.h"
#include "models/pajak_model.h"
#include "models/pajakaktif_model.h"
#include "models/pajakedit_model.h"

namespace {

// Describes the tax side to AdjustmentOperations: a word and the three model types it reads
// replies into.
struct PajakSide {
    // A constexpr char array, so it can be read as a compile-time constant through the template
    // parameter.
    static constexpr char word[] = "pajak";
    using Page = PajakModel;
    using Edit = PajakeditModel;
    using Aktif = PajakaktifModel;
};
using Ops = AdjustmentOperations<PajakSide>;

}  // namespace

QCoro::Task<Result<PajakModel>> Repository::getlistPajak(int page) {
    return Ops::list(*this, page);
}

QCoro::Task<Result<PajakModel>> Repository::getlistPajaksearch(int page, QString keyword) {
    return Ops::search(*this, page, std::move(keyword));
}

// Unlike the update and delete calls, adding yields ResponseData rather than a WriteResult.
QCoro::Task<Result<ResponseData>> Repository::addPajak(QString nama, QString pajak,
                                                       QString jenis_pajak) {
    return Ops::add(*this, std::move(nama), std::move(pajak), std::move(jenis_pajak));
}

QCoro::Task<Result<PajakeditModel>> Repository::editPajak(QString id_pajak) {
    return Ops::edit(*this, std::move(id_pajak));
}

QCoro::Task<WriteResult> Repository::updatePajak(QString id_pajak, QString nama, QString pajak,
                                                 QString jenis_pajak) {
    return Ops::update(*this, std::move(id_pajak), std::move(nama), std::move(pajak),
                       std::move(jenis_pajak));
}

QCoro::Task<WriteResult> Repository::deletedPajak(QString id_pajak) {
    return Ops::destroy(*this, std::move(id_pajak));
}

// The value is itself optional, so a successful result may still hold no active tax.
QCoro::Task<Result<std::optional<PajakaktifModel>>> Repository::getPajakaktif() {
    return Ops::active(*this);
}

// Marks the given tax as the active one through Ops::activate.
QCoro::Task<WriteResult> Repository::pajakAktif(QString id_pajak) {
    return Ops::activate(*this, std::move(id_pajak));
}
