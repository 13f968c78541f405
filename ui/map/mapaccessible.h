// The map as a screen reader meets it: a list of the communes, the map's selection as the
// selected entry.
#pragma once

#include <QAccessible>

#include <cstdint>
#include <utility>
#include <vector>

class TMapView;

// Lets Qt give every map widget this interface; once is enough.
void InstallMapAccessible();

// The events that tell a screen reader the map's selection is now the commune (-1 for none):
// the list's selection, and while the map has the keyboard focus the focus, each with the
// entry's index in the list (-1 for the list itself).
std::vector<std::pair<QAccessible::Event, int>> MapSelectionEvents(TMapView *view,
                                                                   std::int32_t commune);
// Sends them.
void AnnounceMapSelection(TMapView *view, std::int32_t commune);
