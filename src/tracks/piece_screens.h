// The definition screens that draw pieces: the drawing of one definition
// (Track Definition Menu "4") and the geometry calculator (F2 in the edit
// form). They live with the piece geometry and drawing, above the
// definitions, so the shell puts them here at start-up; an empty entry
// makes the key do nothing.
#pragma once

struct TrackDef;

struct PieceScreens {
    void (*displayDefinition)(const TrackDef* def);
    void (*geometryCalculator)();
};
extern PieceScreens DefinitionScreens;
