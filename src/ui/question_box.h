// A question answered with one key, in a small box over whatever the screen
// shows: the text screen in the colour set's panel colours, or a prompt box
// on the graphics screen.
#pragma once
#include <string>
#include <vector>

// What AskQuestion gives for Esc (or a right click).
constexpr int QUESTION_ESCAPED = 0;

// Shows the lines in a framed box with a shadow in the middle of the text
// screen and waits for one of the characters of answers (upper-case
// letters; the lower-case one is taken too); any other key beeps. Returns
// the answer in upper case, or QUESTION_ESCAPED. The cells under the box,
// the text window, attribute, cursor and click map are put back.
int AskInTextBox(const std::vector<std::string>& lines, const char* answers);

// The same on the screen in use: the text box, or a prompt box with the
// one-line form of the question on the graphics screen.
int AskQuestion(const std::vector<std::string>& lines, const std::string& graphicsLine, const char* answers);

// The box's place for lines of the given widths: absolute cells, frame
// included, shadow not.
struct QuestionBoxPlace {
    int left, top, right, bottom;
};
QuestionBoxPlace PlaceQuestionBox(const std::vector<std::string>& lines);
