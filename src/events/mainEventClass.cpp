#include "events/mainEventClass.h"
mainEventClass mainEvent;
