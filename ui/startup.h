// Creating the windows of the quiz and the rooms around them, as the program and the window
// tests do it.
//
// How the classes fit: TfTarvo1 (the main window) owns the tables and the quiz state, which its
// TQuizSession (quiz/session) runs: pool, order, counts, total and the end; the window shows
// and reads its controls. TfEmblems is its coat-of-arms picker. The rooms below listen
// to its signals and get its commands as a TLearnCommands, never by name. A question flows so:
// "Fro" -> TQuizSession::Ask draws an entry -> questionAsked (TMapController clears the map,
// TNameQuiz shows its field, TProgressRecording starts the clock) -> the learner answers in a
// list, the picker or on the map (TMapController calls ChooseCommune) -> "Äntwert" -> Judge ->
// feedback line -> answerJudged (TProgressRecording commits it to the store, TQuizReview adds a
// results row, TMapController marks the map, TProgressSource tells the progress window) -> score,
// and after the last question the verdict and quizFinished.
#pragma once

// Creates the main window (which loads the data), then the hidden picker and the rooms around
// it (whose windows are made when first shown).
void CreateWindows();
// Shows the main window. What the windows need only once in use is prepared in the first idle
// moment after the main window's first paint, so that it does not delay that paint.
void ShowMainWindow();
// Whether that preparation has run since the windows were created.
bool WindowsPrepared();
// Destroys both windows.
void DestroyWindows();
