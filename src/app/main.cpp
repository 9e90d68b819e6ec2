/*
 * Hands the command line to runApplication, whose result becomes the exit status.
 */
#include "AppStart.h"

int main(int argc, char **argv)
{
    return vantor::runApplication(argc, argv);
}
