#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

// Every benchmark is repeated and reported by its median: 5 repetitions unless the command line
// asks for another number (bench/goals asks for more, shorter ones).
int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  bool repetitions_given = false;
  for (const char* arg : args) {
    if (std::string_view(arg).starts_with("--benchmark_repetitions")) repetitions_given = true;
  }
  std::string default_repetitions = "--benchmark_repetitions=5";
  if (!repetitions_given) args.push_back(default_repetitions.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
