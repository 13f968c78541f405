// A button that takes a double click as one press.
#pragma once

class QAbstractButton;

// The second press of a double click does nothing, so that a hurried double click on the
// question button neither answers and asks at once nor asks and answers a question unseen.
// Two presses apart from each other stay two presses.
void TakeDoubleClickAsOnePress(QAbstractButton *button);
