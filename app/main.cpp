#include "startup/Voltessa.h"

int main(int argc, char** argv) {
  return startup::RunVoltessa(argc, argv);
}
