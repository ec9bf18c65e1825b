#pragma once

namespace engine::gl {

// The share of the drawable's width and height the 3D view is drawn at, steered by how long
// frames take: frames over the budget step it down (towards a floor), and after a while within
// it a step back up is tried; a try that costs the budget again waits twice as long before the
// next. The GUI is drawn at full size whatever this says.
class DrawScale {
  public:
    static constexpr float kFloor = 0.5f;

    // budget: the seconds a frame has (the display's interval).
    explicit DrawScale(double budget = 1.0 / 60) : budget_(budget) {}

    void setBudget(double seconds) { budget_ = seconds; }
    // Holds the scale at a value from the floor to 1 (screenshots hold it at 1), or lets it be
    // steered again (a value outside that range).
    void fix(float scale);
    // One frame's measured time, from the start of one frame to the start of the next.
    void frame(double seconds);
    float scale() const { return scale_; }

  private:
    static constexpr int kWindow = 15;  // frames averaged before each decision

    double budget_;
    float scale_ = 1;
    bool fixed_ = false;
    int frames_ = 0;
    double spent_ = 0;
    int calmWindows_ = 0;       // windows within the budget since the last change
    int windowsBeforeTry_ = 4;  // calm windows wanted before trying a step up
    bool trying_ = false;       // the last change was a step up, not yet proven
};

}  // namespace engine::gl
