#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>

namespace eng {

// How a frame reaches the screen. Surface: the finished canvas copied into the window's own
// pixels, which X11 shows from shared memory. Texture: the canvas uploaded into a texture and
// drawn by the GPU renderer. Gpu: no canvas at all; the frame is drawn by the GPU renderer straight
// into the window at its own pixels. The surface path is the fast one wherever OpenGL is only
// emulated on the CPU, since the other two then rasterise the whole window in software as well.
enum class DisplayPath { Surface, Texture, Gpu };

// Reads a forced path ("surface", "texture" or "gpu", any case) from the environment variable's
// value; nothing for an unset or empty value, and nothing with `unknown` set for anything else.
std::optional<DisplayPath> forced_display_path(const char* value, bool* unknown = nullptr);

// True for the renderer strings of OpenGL drivers that rasterise on the CPU.
bool is_software_gl(std::string_view gl_renderer);

// False when the window's display certainly offers no GPU rendering, found without loading any
// GL driver (an X server without DRI2, DRI3 or NVIDIA's GLX is one: Xvfb, VNC, forwarded X).
bool display_may_have_gpu(SDL_Window* window);

// The GL_RENDERER string of the renderer's current context, or empty when it is not OpenGL.
std::string_view gl_renderer_of(SDL_Renderer* renderer);

}  // namespace eng
