#include "online/ReplayManager.h"
ReplayManager replayManager;
