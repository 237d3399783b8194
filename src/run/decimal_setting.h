// The decimal separator of a run, read from its environment once at
// start-up, as the base unit reads the country setting: COUNTRY, else the
// system's own country setting, else the locale that numbers follow. Every
// front end reads it here, so that a program reads its numbers alike in each.
#pragma once

#include "platform/system/system.h"
#include "translate/number_text.h"

namespace kestrel {

DecimalSeparator DecimalSeparatorFromEnvironment(Environment& env);

}  // namespace kestrel
