// The screens that are built: each registers under its name, replacing its
// placeholder.
#include "pages/home/akun_page.h"
#include "pages/home/home_page.h"
#include "pages/home/qrisstatis_page.h"
#include "pages/login/login_page.h"
#include "pages/menuutama/menuutama_page.h"
#include "pages/page_registry.h"
#include "widgets/menu.h"
#include "widgets/photodetail_page.h"
#include "widgets/photodetailpath_page.h"

namespace Pages {

void registerScreens() {
    registerPage("MenuPage", [](const Args&) { return new MenuPage; });
    registerPage("HomePage", [](const Args&) { return new HomePage; });
    registerPage("AkunPage", [](const Args&) { return new AkunPage; });
    registerPage("QrisstatisPage", [](const Args&) { return new QrisstatisPage; });
    registerPage("StandingbrosurPage", [](const Args&) { return new StandingbrosurPage; });
    registerPage("MenuutamaPage", [](const Args&) { return new MenuutamaPage; });
    registerPage("LogintokoPage", [](const Args&) { return new LoginPage(LoginPage::Kind::Toko); });
    registerPage("LoginkasirPage",
                 [](const Args&) { return new LoginPage(LoginPage::Kind::Kasir); });
    registerPage("PhotodetailPage",
                 [](const Args& a) { return new PhotodetailPage(a.value("photo").toString()); });
    registerPage("PhotodetailpathPage", [](const Args& a) {
        return new PhotodetailpathPage(a.value("photo").toString());
    });
}

}  // namespace Pages
