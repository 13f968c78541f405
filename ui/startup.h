// Creating the two windows of the quiz, as the program and the window tests do it.
#pragma once

// Creates the main window (which loads the data), then the hidden picker and the look back on
// the quiz (whose results window is made when first shown).
void CreateWindows();
void ShowMainWindow();
// Destroys both windows.
void DestroyWindows();
