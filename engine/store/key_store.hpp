#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Component;

// The saved keys as a component sees them: typed reads and writes, and erase-all. The save file,
// its commits and its lock stay with the store that implements it, out of every component's sight.
class KeyStore {
 public:
  // A missing key, or one stored with another type, reads as the default.
  virtual int32_t get_int(std::string_view key) const = 0;
  virtual float get_float(std::string_view key, float fallback) const = 0;
  virtual std::string get_string(std::string_view key) const = 0;

  virtual void set_int(std::string_view key, int32_t v) = 0;
  virtual void set_float(std::string_view key, float v) = 0;
  virtual void set_string(std::string_view key, std::string_view v) = 0;
  virtual void erase_all() = 0;

 protected:
  ~KeyStore() = default;
};

// The saved keys of the run that the component's scene belongs to.
KeyStore& store_of(const Component& asking);

}  // namespace eng
