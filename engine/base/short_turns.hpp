#pragma once

namespace eng {

// Asks the system to run the calling thread in short turns: on Linux since 6.12, a thread of
// normal priority may ask for a time slice shorter than the default (about 3 ms), and is then
// run first when it wakes with CPU time owed to it, ahead of threads that run for long stretches
// (a compiler, a video encoder). It gets no more than its fair share and needs no privilege.
// For the thread that draws the frames: it sleeps most of each frame, and without the request a
// busy machine makes it wait a whole turn of someone else's when it wakes to draw, and again
// between its turns of drawing, which the player sees as a late answer to the tap.
//
// Threads made after the call inherit it. Returns whether the system took the request (false on
// older kernels, on other systems and in the browser, where nothing changes).
bool ask_for_short_turns();

}  // namespace eng
