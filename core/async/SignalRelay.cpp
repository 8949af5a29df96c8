#include "core/async/SignalRelay.h"
