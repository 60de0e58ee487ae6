// The dialog procedure's folder may name its handlers and be named back.
#include "app/allowed.h"
