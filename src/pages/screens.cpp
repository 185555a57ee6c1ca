// The screens that are built: each registers under its name, replacing its
// placeholder.
#include "pages/akunkasir/akunkasir_page.h"
#include "pages/akunkasir/akunkasiradd_page.h"
#include "pages/akunkasir/akunkasiredit_page.h"
#include "pages/login/login_page.h"
#include "pages/menuutama/menuutama_page.h"
#include "pages/notifikasi/notifikasi_page.h"
#include "pages/page_registry.h"
#include "widgets/menu.h"
#include "widgets/photodetail_page.h"
#include "widgets/photodetailpath_page.h"

namespace Pages {

void registerScreens() {
    registerPage("MenuPage", [](const Args&) { return new MenuPage; });
    registerPage("MenuutamaPage", [](const Args&) { return new MenuutamaPage; });
    registerPage("LogintokoPage", [](const Args&) { return new LoginPage(LoginPage::Kind::Toko); });
    registerPage("LoginkasirPage",
                 [](const Args&) { return new LoginPage(LoginPage::Kind::Kasir); });
    registerPage("AkunkasirPage", [](const Args&) { return new AkunkasirPage; });
    registerPage("AkunkasiraddPage", [](const Args&) { return new AkunkasiraddPage; });
    registerPage("AkunkasireditPage", [](const Args& a) {
        return new AkunkasireditPage(a.value("id_kasir").toString());
    });
    registerPage("NotifikasiPage", [](const Args&) { return new NotifikasiPage; });
    registerPage("PhotodetailPage",
                 [](const Args& a) { return new PhotodetailPage(a.value("photo").toString()); });
    registerPage("PhotodetailpathPage", [](const Args& a) {
        return new PhotodetailpathPage(a.value("photo").toString());
    });
}

}  // namespace Pages
