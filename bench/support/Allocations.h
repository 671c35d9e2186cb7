#pragma once

// Every operator new of a benchmark that links eng_bench_allocations is counted here.
namespace bench {
long long Allocations();
}  // namespace bench
