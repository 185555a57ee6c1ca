/*
 * Discount (diskon) calls, each forwarded in one line to the shared AdjustmentOperations template
 * with *this and its arguments moved in. DiskonSide supplies the word and the three model types
 * that the template parses into, and these match the return types below.
 */
#include "apiservice/adjustment_operations.h"
#include "models/diskon_model.h"
#include "models/diskonaktif_model.h"
#include "models/diskonedit_model.h"

namespace {

// These are traits for the template. word is the text diskon, and Page, Edit and Aktif are the
// models that the list, edit and active calls return.
struct DiskonSide {
    static constexpr char word[] = "diskon";
    using Page = DiskonModel;
    using Edit = DiskoneditModel;
    using Aktif = DiskonaktifModel;
};
using Ops = AdjustmentOperations<DiskonSide>;

}  // namespace

QCoro::Task<Result<DiskonModel>> Repository::getlistDiskon(int page) {
    return Ops::list(*this, page);
}

QCoro::Task<Result<DiskonModel>> Repository::getlistDiskonsearch(int page, QString keyword) {
    return Ops::search(*this, page, std::move(keyword));
}

QCoro::Task<Result<ResponseData>> Repository::addDiskon(QString nama, QString diskon,
                                                        QString jenis_diskon) {
    return Ops::add(*this, std::move(nama), std::move(diskon), std::move(jenis_diskon));
}

QCoro::Task<Result<DiskoneditModel>> Repository::editDiskon(QString id_diskon) {
    return Ops::edit(*this, std::move(id_diskon));
}

QCoro::Task<WriteResult> Repository::updateDiskon(QString id_diskon, QString nama, QString diskon,
                                                  QString jenis_diskon) {
    return Ops::update(*this, std::move(id_diskon), std::move(nama), std::move(diskon),
                       std::move(jenis_diskon));
}

QCoro::Task<WriteResult> Repository::deletedDiskon(QString id_diskon) {
    return Ops::destroy(*this, std::move(id_diskon));
}

// The result holds an optional, so a successful reply can carry no active discount at all.
QCoro::Task<Result<std::optional<DiskonaktifModel>>> Repository::getDiskonaktif() {
    return Ops::active(*this);
}

QCoro::Task<WriteResult> Repository::diskonAktif(QString id_diskon) {
    return Ops::activate(*this, std::move(id_diskon));
}
