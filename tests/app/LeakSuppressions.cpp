#include "engine/render/LeakSuppressions.h"
