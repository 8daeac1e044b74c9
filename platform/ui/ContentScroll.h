// Controls that scroll what they show inside their own frame (a list box, a memo): their content
// back to where it starts.
#pragma once

class TWinControl;

// The content's first line at the top and its left edge in view, as when it was first shown;
// nothing for a control that does not scroll its content or whose window is not made yet.
void ScrollContentToStart(TWinControl& control);
