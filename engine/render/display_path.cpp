/*
 * Gathers the evidence for choosing a display path: a forced name, the window system's abilities,
 * and the name the GL driver gives itself. The display check needs only a window, so it can come
 * before a renderer exists; reading the driver's name needs a renderer whose GL context is
 * current. Where a query gives no answer, the display check assumes a GPU and the name comes back
 * empty.
 */
#include "engine/render/display_path.hpp"

#include <SDL_opengl.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace eng {

namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::optional<DisplayPath> forced_display_path(const char* value, bool* unknown) {
  if (unknown) *unknown = false;
  if (!value || !*value) return std::nullopt;
  const std::string name = lowered(value);
  if (name == "surface") return DisplayPath::Surface;
  if (name == "texture") return DisplayPath::Texture;
  if (name == "gpu") return DisplayPath::Gpu;
  if (unknown) *unknown = true;
  return std::nullopt;
}

bool is_software_gl(std::string_view gl_renderer) {
  static constexpr std::array<std::string_view, 6> kSoftware{
      "llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer", "gdi generic"};
  // The name is lowered and searched for a part, so "llvmpipe (LLVM)" matches; entries in the
  // table must therefore be lower case.
  const std::string name = lowered(gl_renderer);
  return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view software) {
    return name.find(software) != std::string::npos;
  });
}

bool display_may_have_gpu(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(NESTWARD_HAVE_X11)
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, so it has to be filled in before the
  // query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // Hardware GL on X goes through one of these; without them Mesa can only rasterise on the CPU.
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    // Xlib wants somewhere to write these codes; only the yes or no is used.
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return true;
  }
  return false;
#else
  (void)window;
  return true;
#endif
}

std::string_view gl_renderer_of(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  // A prefix test, so SDL's "opengles" and "opengles2" renderers pass along with "opengl".
  if (std::string_view(info.name).rfind("opengl", 0) != 0) return {};
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get_string) return {};
  const GLubyte* name = get_string(GL_RENDERER);
  if (!name) return {};
  // The view points at the driver's own string, so copy it if it must outlast the context.
  return reinterpret_cast<const char*>(name);
}

}  // namespace eng
