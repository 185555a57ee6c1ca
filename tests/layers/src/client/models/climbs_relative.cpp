#include "../../widgets/theme.h"
