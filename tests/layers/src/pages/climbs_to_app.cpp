#include	"../app/my_app.h"
