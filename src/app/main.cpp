#include "app/ClientMain.h"

int main(int argc, char** argv) { return qoclient::RunClient(argc, argv); }
