#pragma once

#include "Separatori.h"

// The separators of the user's regional settings, as every front end shows numbers.
TSeparatori SeparatoriDellaRegione();
