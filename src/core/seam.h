// The one form of the house's seams: what a module asks of whoever hosts it
// is an interface derived from Seam<T>. Its virtual functions carry the
// defaults (doing nothing, or the real thing where there is one), Get()
// gives the installed implementation or those defaults, and Set() installs
// one; the caller keeps it alive until it installs another or null, which
// puts the defaults back.
#pragma once

template <class T>
class Seam {
 public:
  static T& Get() { return installed_ ? *installed_ : Defaults(); }
  static void Set(T* services) { installed_ = services; }
  // Whether an implementation is installed.
  static bool Installed() { return installed_ != nullptr; }

 protected:
  Seam() = default;
  ~Seam() = default;

 private:
  static T& Defaults() {
    static T defaults;
    return defaults;
  }
  static inline T* installed_ = nullptr;
};
