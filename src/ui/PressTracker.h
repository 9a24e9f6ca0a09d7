#pragma once
// The mouse side of a push button: pressed on it, it looks pressed while the
// pointer stays over it, released while it moves off, pressed again when it
// comes back; releasing the mouse button over it fires the click, elsewhere
// nothing.

namespace ui {

class PressTracker {
public:
    void Press() { held_ = over_ = true; }
    void Move(bool over) {
        if (held_) over_ = over;
    }
    // Whether this release fires the click.
    bool Release(bool over) {
        const bool fires = held_ && over;
        Cancel();
        return fires;
    }
    // The press ends without a click (the mouse capture was lost).
    void Cancel() { held_ = over_ = false; }

    bool Held() const { return held_; }
    bool LooksPressed() const { return held_ && over_; }

private:
    bool held_ = false;
    bool over_ = false;
};

}  // namespace ui
