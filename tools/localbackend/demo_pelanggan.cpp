// The head office's customers, whom a sale on store credit names.

#include "local_backend.h"

namespace localbackend {

void seedDemoPelanggan(State& state) {
    struct Customer {
        const char* nama;
        const char* alamat;
        const char* phone;
    };
    const Customer headOffice[] = {
        {"Ibu Siti Aminah", "Jl. Melati No. 12, Bandung", "081234567801"},
        {"Bapak Joko Susilo", "Jl. Kenanga No. 5, Bandung", "081234567802"},
        {"Ibu Dewi Lestari", "Jl. Anggrek No. 21, Cimahi", "081234567803"},
    };
    for (const Customer& c : headOffice) {
        state.data.customers.append({{"id", state.data.nextPelangganId++},
                                     {"id_toko", LocalBackend::kHeadOfficeStoreId},
                                     {"nama", QString::fromUtf8(c.nama)},
                                     {"alamat", QString::fromUtf8(c.alamat)},
                                     {"phone", QString::fromLatin1(c.phone)}});
    }
}

}  // namespace localbackend
