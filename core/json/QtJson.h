#pragma once

// The JSON forms of the Qt value types that data classes hold.
#include "core/json/OptionalJson.h"
#include "core/json/QDateTimeJson.h"
#include "core/json/QStringJson.h"
#include "core/json/QUrlJson.h"
