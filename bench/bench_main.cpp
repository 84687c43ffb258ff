#include "bench/bench_support.h"

int main(int argc, char** argv) {
    return pcp::bench::runAll(argc, argv);
}
