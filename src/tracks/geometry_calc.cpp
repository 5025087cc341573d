#include "tracks/geometry_calc.h"

GeometryResults CalculatorResults = {0, 0, 0, 0};

// The calculator's screen comes with the drawing of definitions; until then
// F2 in the edit form only redraws the form.
void GeometryCalculator() {}
