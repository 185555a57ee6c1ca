#include "../pages/record_page.h"
