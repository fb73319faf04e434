#pragma once

#include <stdexcept>

namespace eng {

// The save cannot be used; the message says why and names the file or folder.
class StoreError : public std::runtime_error {
  using runtime_error::runtime_error;
};

// Another running copy holds the save.
class StoreLockedError : public StoreError {
  using StoreError::StoreError;
};

}  // namespace eng
