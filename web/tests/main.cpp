// The web tests' entry. A test may switch threads, after which main's own return value is
// lost on the way out, so the result leaves through exit().
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  std::exit(RUN_ALL_TESTS());
}
