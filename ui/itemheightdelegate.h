// Gives the rows of a drop-down list a fixed height, drawn by the list's own delegate.
#pragma once

class QComboBox;

// The list keeps its style's look; only the height of its rows changes.
void SetItemHeight(QComboBox *list, int height);
