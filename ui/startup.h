// Creating the two windows of the quiz, as the program and the window tests do it.
#pragma once

// Creates the main window (which loads the data) and then the hidden picker.
void CreateWindows();
void ShowMainWindow();
// Destroys both windows.
void DestroyWindows();
