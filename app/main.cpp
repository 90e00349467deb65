#include "startup/Voltessa.h"

int main(int argc, char** argv) {
  return RunVoltessa(argc, argv);
}
