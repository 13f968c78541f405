// Creating the windows of the quiz and the rooms around them, as the program and the window
// tests do it.
//
// How the classes fit: TfTarvo1 (the main window, ui/) owns the tables and the quiz state, which
// its TQuizSession (quiz/session) runs: pool, order, counts, total and the end; the window shows
// and reads its controls and asks quiz/'s per-kind rules to judge. TfEmblems is its coat-of-arms
// picker. The rooms below listen to its signals and get its commands as a TLearnCommands, never
// by name; each side window's room lives in its folder (ui/map: TMapController; ui/results:
// TQuizReview; ui/progress: TProgressReview, TProgressRecording, TProgressTransfer), with the
// shared look in ui/look. TMapController, once the map is read, hands the main window what the
// map tells of the communes (TMapFacts), which the session judges the neighbours and name
// quizzes by. The one TProgressStore is made here and lent to TProgressRecording, which writes
// it, to TProgressSource (memory/), which reads it for the progress window and the map's
// knowledge layer, to TSchedulerFitting (ui/), which writes into it the scheduler's parameters
// fitted to the learner, and to TProgressTransfer, which exports it and adds the answers of a
// store from another computer to it. A question flows so: "Fro" -> TQuizSession::Ask draws an entry ->
// questionAsked (TMapController clears the map, TNameQuiz shows its field, TProgressRecording
// starts the clock) -> the learner answers in a list, the picker or on the map (TMapController
// calls ChooseCommune, or ChooseCommunes in the neighbours quiz) -> "Äntwert" ->
// TQuizSession::Answer judges -> feedback line -> answerJudged (TQuizReview adds a results row,
// TMapController marks the map, and last TProgressRecording commits it to the store and tells
// answerHandled with the card as saved, on which TProgressSource keeps its figures and tells the
// progress window and the knowledge layer) -> score, and after the last question the verdict and
// quizFinished.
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
