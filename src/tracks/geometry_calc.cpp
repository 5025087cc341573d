#include "tracks/geometry_calc.h"

GeometryResults CalculatorResults = {0, 0, 0, 0};
