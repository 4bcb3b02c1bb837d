// The executable `Kalemto`: everything happens in the entry module.
#include "Arayuz/kabuk/kalemto.h"

int main(int argc, char** argv) { return arayuz::kalemto::main(argc, argv); }
