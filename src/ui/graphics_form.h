// A small form of labelled values on the graphics screen.
#pragma once
#include <cstddef>

constexpr int FORM_ROWS = 6;
constexpr int FORM_LABEL_SIZE = 40;  // 38 characters and the NUL are shown
constexpr int FORM_VALUE_SIZE = 9;
constexpr int FORM_FIELD_MAX = 5;  // the widest value a field can have

// The form as its callers fill it; GraphicsForm edits the values in place.
// Row 0 is the title: its label is shown as text and its value is never
// shown or edited. The first empty label ends the rows. The values of the
// rows after the title, up to the first empty one, are the fields; a
// value's length (usually blanks) is its field's width.
struct GraphicsFormData {
    char label[FORM_ROWS][FORM_LABEL_SIZE];
    char value[FORM_ROWS][FORM_VALUE_SIZE];
};
static_assert(offsetof(GraphicsFormData, label) == 0);
static_assert(offsetof(GraphicsFormData, value) == FORM_ROWS * FORM_LABEL_SIZE);
static_assert(offsetof(GraphicsFormData, value) == 240);
static_assert(sizeof(GraphicsFormData) == FORM_ROWS * (FORM_LABEL_SIZE + FORM_VALUE_SIZE));

// What GraphicsForm gives when it cannot run.
constexpr int FORM_REFUSED = -1;    // nothing drawn
constexpr int FORM_NO_MEMORY = -2;  // shown in the error box

// Shows the form in a framed box by the design cursor, 2 pixels right of
// and below it in the current viewport (moved left and up in steps of 10
// pixels until it fits that viewport) and edits its
// fields from the first: Enter goes to the next field and on the last one
// ends the form; Tab and Down go to the next, Shift-Tab and Up to the
// previous, round the ends.
// Returns the key that ended it (Esc or Enter), FORM_REFUSED when a label
// is 39 characters or longer, a value longer than FORM_FIELD_MAX, there is
// no field or the box does not fit on the screen, and FORM_NO_MEMORY. The
// pixels under the box and the graphics settings are put back.
int GraphicsForm(GraphicsFormData* form);
