// Creating the two windows of the quiz, as the program and the window tests do it.
#pragma once

// Creates the main window (which loads the data), then the hidden picker and the look back on
// the quiz (whose results window is made when first shown).
void CreateWindows();
// Shows the main window. What the windows need only once in use is prepared in the first idle
// moment after the main window's first paint, so that it does not delay that paint.
void ShowMainWindow();
// Whether that preparation has run since the windows were created.
bool WindowsPrepared();
// Destroys both windows.
void DestroyWindows();
