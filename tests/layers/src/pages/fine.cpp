#include "pages/record_page.h"
#include "widgets/theme.h"
#include "record_page.h"
