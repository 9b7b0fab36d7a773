#pragma once

class TextView;

// What the app adds to text views.
namespace Helper {

// How many lines of text the view shows, at least 1: the content height (one line when the text is
// empty) less the top and bottom insets, over the font's line height, truncated. When the count is 1
// and the content is taller than the view, the content size becomes the view's height, so a view
// too short for a line does not scroll.
int numberOfLines(TextView* textView);

}  // namespace Helper
