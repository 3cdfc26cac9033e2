#include "lib/run.h"

int main(int argc, char** argv) {
  pelk::run(argc, argv);
}
