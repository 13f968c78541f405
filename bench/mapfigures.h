// The figures that the map probe and its baselines print for bench/run-map.
#pragma once

#include <QLabel>

#include <array>
#include <functional>
#include <vector>

class TPaintPasses;

struct TMapFigures {
    // Answers a run marks on the map: the first two as their own figures, then the median of
    // the others, when what is made once per mark or per name is made.
    static constexpr int Answers = 22;

    // Milliseconds from the menu command to the end of the window's first paint.
    double FirstShowing = 0;
    // Milliseconds of the paint passes after the first two answers (in the bare map, updates),
    // and the median of those after the later answers.
    std::array<double, 2> Repaints{};
    double LaterRepaints = 0;
    // Points of the lines drawn.
    int Points = 0;
    // The map view's place in its window (x, y, width, height) and the window's size; zero
    // where the program has no such view.
    std::array<int, 6> Geometry{};

    // The paint passes after each answer, in order.
    void SetRepaints(std::vector<double> repaints);
    // "first_ms=<ms> repaint1_ms=<ms> repaint2_ms=<ms> repaint_ms=<ms> points=<n>
    // geometry=<x>,<y>,<width>,<height>,<window width>,<window height>"
    void Print() const;
};

// The baselines' owner window: it writes a line, as the quiz's main window does before its map
// is asked for, so that the fonts are set up before the command in every program; shown.
class TOwnerWindow : public QLabel {
public:
    TOwnerWindow();
};

// Times the command to the end of the first paint pass, then, Answers times, the pass that
// repaint causes after its answer, into the figures; false, with a message, when a pass does
// not come.
bool TimePasses(TPaintPasses &passes, const std::function<void()> &command,
                const std::function<bool()> &repaint, TMapFigures &figures);
