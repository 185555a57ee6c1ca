#pragma once
#	include <widgets/theme.h>
