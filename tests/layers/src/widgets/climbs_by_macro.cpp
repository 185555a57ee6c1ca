// Reaches the pages layer from widgets through an include named by a macro.
#define PAGE_HEADER "pages/record_page.h"
#include PAGE_HEADER
