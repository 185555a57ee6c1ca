// The screens that are built: each registers under its name, replacing its
// placeholder.
#include "pages/page_registry.h"
#include "widgets/photodetail_page.h"
#include "widgets/photodetailpath_page.h"

namespace Pages {

void registerScreens() {
    registerPage("PhotodetailPage",
                 [](const Args& a) { return new PhotodetailPage(a.value("photo").toString()); });
    registerPage("PhotodetailpathPage", [](const Args& a) {
        return new PhotodetailpathPage(a.value("photo").toString());
    });
}

}  // namespace Pages
