#include "app/UserState.h"

UserState userState;
