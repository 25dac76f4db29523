// The figures scripts/bench gathers into its closing table: a benchmark
// prints each as one line "figure<TAB>name<TAB>value<TAB>unit<TAB>target"
// beside its own report (the target empty where there is none).
#pragma once
#include <cstdio>
#include <string>

namespace bench {

inline void Figure(const std::string& name, double value, const std::string& unit,
                   const std::string& target = "") {
  std::printf("figure\t%s\t%.4g\t%s\t%s\n", name.c_str(), value, unit.c_str(), target.c_str());
}

}  // namespace bench
