// Morvel POS: the desktop shell hosting the point-of-sale web application.
#include "app/startup.h"

int main(int argc, char** argv) { return morvel::run(argc, argv); }
