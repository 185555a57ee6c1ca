#include "app/my_app.h"
#include "pages/record_page.h"
