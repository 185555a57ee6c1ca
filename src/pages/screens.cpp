// The screens that are built: each registers under its name, replacing its
// placeholder.
#include "pages/login/login_page.h"
#include "pages/menuutama/menuutama_page.h"
#include "pages/page_registry.h"
#include "pages/panduan/panduan_page.h"
#include "pages/pesan/pesan_page.h"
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
    registerPage("PhotodetailPage",
                 [](const Args& a) { return new PhotodetailPage(a.value("photo").toString()); });
    registerPage("PhotodetailpathPage", [](const Args& a) {
        return new PhotodetailpathPage(a.value("photo").toString());
    });
    registerPage("PesanPage", [](const Args&) { return new PesanPage; });
    registerPage("PesanphotoPage",
                 [](const Args& a) { return new PesanphotoPage(a.value("photo").toString()); });
    registerPage("PanduanPage", [](const Args&) { return new PanduanPage; });
}

}  // namespace Pages
