#pragma once

namespace MovieQuiz {

struct FrameSize {
    int width = 0;
    int height = 0;
};

// The game's screen inside a window of `width` x `height` pixels. The pages are laid out
// for shapes from a tall phone (1080 x 2340) to a tablet (3:4), so the screen follows the
// window within those shapes and, for a window wider or taller than that, is the largest
// such screen that fits; the window shows it at its own pixels (sharp, never scaled) with
// black bars beside or above and below it.
FrameSize FrameSizeForWindow(int width, int height);

}  // namespace MovieQuiz
